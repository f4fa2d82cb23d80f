// ImGuiLayer: widgets, floating bars and the frame-time overlay through ImGui draw lists.
#include "engine/render/ImGuiLayer.h"

#include <GL/glew.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/graphics/WorldImage.h"
#include "engine/render/FontLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace wk {
namespace {

constexpr float kFontPixels = 28.0f;  // atlas size; other sizes are scaled from it
// Titles and big numbers come from a second, larger atlas font so they stay crisp instead
// of being blown up from the small one. It holds ASCII and the characters big texts use.
constexpr float kBigFontPixels = 84.0f;
// The font choice in DrawText and the glyph bookkeeping in EnsureGlyphs both compare against this
// limit, so they must keep using the same test. Text at 39 is enlarged from the 28-pixel atlas by
// about 1.39, while text at 40 is shrunk from the 84-pixel one to about 0.48.
constexpr float kBigTextFrom = 40.0f;  // pixels

ImU32 Col(const Vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 V(const Vec2& v) { return {v.x, v.y}; }

// Fills a pie from twelve o'clock, since y points down and -90 degrees is up. The wedge is cut up
// because PathFillConvex needs a convex outline, and a pie of more than half a turn is concave at
// its centre. An amount of 0.3 sweeps 108 degrees, which gives ceil(1.2) = 2 slices of 54 degrees
// each.
void Pie(ImDrawList* dl, const UiDrawCommand& c) {
    const Vec2 center = c.rect.center();
    const float r = std::min(c.rect.width, c.rect.height) * 0.5f;
    const float start = -math::kPi * 0.5f;
    const float sweep = 2.0f * math::kPi * math::Clamp01(c.amount) * (c.clockwise ? 1.0f : -1.0f);
    // Convex slices of at most a quarter turn each.
    const int slices = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (math::kPi * 0.5f))));
    for (int i = 0; i < slices; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / slices,
                    a1 = start + sweep * static_cast<float>(i + 1) / slices;
        dl->PathLineTo(V(center));
        // An anticlockwise sweep is negative, so a1 lies below a0. Sorting the two gives each
        // slice's outline the same winding whichever way the pie fills.
        dl->PathArcTo(V(center), r, std::min(a0, a1), std::max(a0, a1), 12);
        dl->PathFillConvex(Col(c.color));
    }
}

}  // namespace

// Pictures as GL textures: uploaded on first sight and again when their version changes,
// dropped once no Image holds the picture any more.
class BitmapTextures {
public:
    // Deletes GL names, so the object has to be destroyed while the GL context is still current.
    ~BitmapTextures() {
        for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    }
    // Returns the texture for a picture, which must not be null because its version is read. The
    // map is keyed by raw address and the entry holds only a weak pointer, so the cache never
    // keeps a picture alive. A first sight and a reused address take the same path: the owner does
    // not match, and the entry starts afresh.
    GLuint For(const std::shared_ptr<const Bitmap>& picture) {
        Entry& t = textures_[picture.get()];
        if (t.owner.lock() != picture) {  // a new picture at a reused address
            if (t.id) glDeleteTextures(1, &t.id);
            t = Entry{};
            t.owner = picture;
        }
        if (!t.id) glGenTextures(1, &t.id);
        // Changed pixels reach the GPU only if the picture's version changes with them; editing
        // rgba alone leaves the old texture on screen.
        if (t.version != picture->version) {
            t.version = picture->version;
            glBindTexture(GL_TEXTURE_2D, t.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Reads width x height x 4 bytes, so rgba must hold at least that many. The whole
            // image is specified again each time, which lets a picture change size under the same
            // texture name.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         picture->rgba.data());
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        return t.id;
    }
    // Must run after the frame has been rendered, because the draw lists refer to textures by name
    // until then. The erase call hands back the next iterator, so the loop steps forward itself
    // only when it keeps an entry.
    void DropUnused() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Bitmap> owner;
    };
    std::map<const Bitmap*, Entry> textures_;
};

void DrawPicture(ImDrawList* dl, const UiDrawCommand& c, GLuint texture) {
    const Vec2 mid = c.rect.center();
    const float hw = c.rect.width * 0.5f, hh = c.rect.height * 0.5f;
    // Anticlockwise on screen, with y pointing down.
    const float a = glm::radians(c.angle), cs = std::cos(a), sn = std::sin(a);
    // Turns an offset from the centre by the angle. At 90 degrees the cosine is 0 and the sine 1,
    // so the middle of the right edge (hw, 0) lands at (mid.x, mid.y - hw), the top. The four
    // corners are passed in the same order as their texture coordinates, which puts the first
    // pixel row along the unrotated top edge.
    auto at = [&](float dx, float dy) { return ImVec2(mid.x + dx * cs + dy * sn, mid.y - dx * sn + dy * cs); };
    auto* id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    dl->AddImageQuad(id, at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                     ImVec2(0, 1), Col(c.color));
}

struct ImGuiLayer::Impl {
    bool initialised = false;
    BitmapTextures pictures;
    ImFont* font = nullptr;
    bool chinese = false;
    int width = 1280, height = 720;
    std::deque<float> frameTimes;
    FontLocator::Found fontFile;
    // The common-Chinese range misses rarer characters that game texts use ("苍", "辑"...).
    // Those are added to the atlas the first time a text needs them; `asked` remembers
    // every character already requested so one the font lacks is not retried each frame.
    std::set<ImWchar> extraGlyphs;
    std::set<ImWchar> asked;
    ImVector<ImWchar> ranges;  // must outlive the atlas build
    ImFont* bigFont = nullptr;
    std::set<ImWchar> bigGlyphs;  // characters seen in big texts
    ImVector<ImWchar> bigRanges;

    // Builds its ranges from the default Latin set plus each character recorded in bigGlyphs, not
    // the whole Chinese range, because glyphs at 84 pixels take up far more atlas space. The
    // ranges live in a member since the atlas keeps only the pointer until it is built.
    ImFont* AddBigFont() {
        ImGuiIO& io = ImGui::GetIO();
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        for (ImWchar c : bigGlyphs) builder.AddChar(c);
        bigRanges.clear();
        builder.BuildRanges(&bigRanges);
        ImFontConfig cfg;
        cfg.FontNo = fontFile.index;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        return io.Fonts->AddFontFromFileTTF(fontFile.file.c_str(), kBigFontPixels, &cfg, bigRanges.Data);
    }

    ImFont* AddChineseFont() {
        ImGuiIO& io = ImGui::GetIO();
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        for (ImWchar c : extraGlyphs) builder.AddChar(c);
        ranges.clear();
        builder.BuildRanges(&ranges);
        ImFontConfig cfg;
        cfg.FontNo = fontFile.index;
        cfg.OversampleH = 1;  // the atlas is large enough with the CJK ranges; keep it quick to build
        cfg.OversampleV = 1;
        return io.Fonts->AddFontFromFileTTF(fontFile.file.c_str(), kFontPixels, &cfg, ranges.Data);
    }

    // Rebuilds the atlas (between frames) when this frame's texts hold characters it lacks.
    void EnsureGlyphs(const std::vector<UiDrawCommand>& commands) {
        // Without a Chinese font there is no file to rebuild from, so the default font stays as it
        // is.
        if (!chinese) return;
        bool missing = false;
        for (const UiDrawCommand& c : commands) {
            if (c.text.empty()) continue;
            // This compares the raw fontSize, as DrawText in effect does, so a character is
            // recorded for the big font exactly when that font will be asked to draw it.
            const bool big = c.fontSize >= kBigTextFrom;
            for (char32_t cp : Utf8::Decode(c.text)) {
                if (cp < 0x80 || cp > 0xFFFF) continue;  // ImWchar is 16-bit in this build
                const auto w = static_cast<ImWchar>(cp);
                // The insert succeeds only once per character, so even one that the font file
                // lacks causes a single rebuild rather than one every frame.
                if (big && bigGlyphs.insert(w).second) missing = true;
                // The order of the two tests matters: a character the font already has is skipped
                // without entering `asked`, and a missing one enters it on its first appearance
                // and is skipped from then on.
                if (font->FindGlyphNoFallback(w) || !asked.insert(w).second) continue;
                extraGlyphs.insert(w);
                missing = true;
            }
        }
        if (!missing) return;
        ImGuiIO& io = ImGui::GetIO();
        // Clear destroys the ImFont objects, so both pointers are stale until the fonts are added
        // again. The GL texture is replaced last, once the new atlas has been built, or the glyph
        // coordinates would not match the pixels.
        io.Fonts->Clear();
        font = AddChineseFont();
        bigFont = AddBigFont();
        io.Fonts->Build();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    // Runs on the first Render that has an ImGui context, not in the constructor. If no file is
    // found, or loading it yields no font, `font` becomes ImGui's default and `chinese` stays
    // false, which turns off EnsureGlyphs.
    void Init() {
        initialised = true;
        ImGuiIO& io = ImGui::GetIO();
        fontFile = FontLocator::FindChineseFont();
        if (!fontFile.file.empty()) {
            font = AddChineseFont();
            bigFont = AddBigFont();
        }
        if (!font) {
            Log::Warning(
                "ImGuiLayer: no font with Chinese glyphs found through fontconfig; install fonts-wqy-microhei");
            font = io.Fonts->AddFontDefault();
        } else {
            chinese = true;
        }
    }

    // Places the text by its measured extent: an align of 0 puts it at the left or top, 1 at the
    // right or bottom. In a box 200 wide, a text 80 wide with align.x 0.5 starts 60 pixels in. A
    // wrap width of 0 means no wrapping.
    void DrawText(ImDrawList* dl, const UiDrawCommand& c) {
        const float size = std::max(c.fontSize, 1.0f);
        ImFont* f = (size >= kBigTextFrom && bigFont) ? bigFont : font;
        const float wrap = c.wrap ? c.rect.width : 0.0f;
        const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, wrap, c.text.c_str());
        const ImVec2 pos(c.rect.x + (c.rect.width - extent.x) * c.align.x,
                         c.rect.y + (c.rect.height - extent.y) * c.align.y);
        const ImVec4 clip(c.clip.x, c.clip.y, c.clip.xMax(), c.clip.yMax());
        // Bold: the strokes drawn twice, a little apart.
        const float boldShift = c.bold ? std::max(1.0f, size * 0.035f) : 0.0f;
        auto draw = [&](ImVec2 at, ImU32 colour) {
            dl->AddText(f, size, at, colour, c.text.c_str(), nullptr, wrap, &clip);
            if (boldShift > 0.0f)
                dl->AddText(f, size, ImVec2(at.x + boldShift, at.y), colour, c.text.c_str(), nullptr, wrap, &clip);
        };
        // The outline copies go down first so the glyphs in the main colour cover their inner
        // parts. Bold applies to every copy, so a bold outlined text costs ten AddText calls
        // instead of one.
        if (c.outline && c.outlineWidth > 0.0f) {
            const float w = c.outlineWidth;
            const ImU32 edge = Col(c.outlineColor);
            // Four diagonal copies ring the glyphs well enough at half the cost of eight.
            for (const ImVec2 d : {ImVec2(-w, -w), ImVec2(w, -w), ImVec2(-w, w), ImVec2(w, w)})
                draw(ImVec2(pos.x + d.x, pos.y + d.y), edge);
        }
        draw(pos, Col(c.color));
    }

    // Draws the commands in list order, so later ones cover earlier ones. Each clip is intersected
    // with the one already active, and every case ends in a break, so the pop always matches its
    // push.
    void DrawUi(ImDrawList* dl, const std::vector<UiDrawCommand>& commands) {
        for (const UiDrawCommand& c : commands) {
            dl->PushClipRect(V(c.clip.min()), V(c.clip.max()), true);
            switch (c.kind) {
                case UiDrawCommand::Kind::Rect: {
                    UIRect r = c.rect;
                    // A Rect that carries text is a caret: the text is not drawn, only measured,
                    // and the rect moves right by its width. The measuring happens here because
                    // UiDrawList has no access to the font.
                    if (!c.text.empty() && c.fontSize > 0.0f)
                        r.x += font->CalcTextSizeA(c.fontSize, FLT_MAX, 0.0f, c.text.c_str()).x;  // caret
                    // A radius is held to half the shorter side, so a 100 x 12 rect with a
                    // rounding of 10 is drawn with 6.
                    dl->AddRectFilled(V(r.min()), V(r.max()), Col(c.color),
                                      std::min(c.rounding, std::min(r.width, r.height) * 0.5f));
                    break;
                }
                case UiDrawCommand::Kind::Circle:
                    dl->AddCircleFilled(V(c.rect.center()), c.rect.width * 0.5f, Col(c.color), 32);
                    break;
                case UiDrawCommand::Kind::Pie: Pie(dl, c); break;
                case UiDrawCommand::Kind::Text: DrawText(dl, c); break;
                case UiDrawCommand::Kind::Picture:
                    if (c.picture) DrawPicture(dl, c, pictures.For(c.picture));
                    break;
                case UiDrawCommand::Kind::Frame:
                    dl->AddRect(V(c.rect.min()), V(c.rect.max()), Col(c.color),
                                std::min(c.rounding, std::min(c.rect.width, c.rect.height) * 0.5f), 0, c.outlineWidth);
                    break;
            }
            dl->PopClipRect();
        }
    }

    // Screen points have y going up while ImGui has it going down, hence the flip by the window
    // height. In a window 720 high, a 60 x 8 bar at screen point (400, 500) gets its top left
    // corner at (370, 216).
    void DrawBars(ImDrawList* dl) {
        Camera* cam = Camera::main();
        if (!cam) return;
        for (FloatingBar* bar : FloatingBar::allBars()) {
            // A bar shows with its object: not on layers the camera leaves out.
            if (!bar->visible || !(cam->cullingMask() & Layers::Bit(bar->gameObject().layer()))) continue;
            // Placed on the world picture in the window, which may be a frame or two old.
            const Vec3 sp = WorldImage::ScreenPoint(*bar).value_or(cam->WorldToScreenPoint(bar->worldAnchor()));
            // A depth of zero or less means the anchor is not in front of the camera, where its
            // projected x and y would be meaningless.
            if (sp.z <= 0.0f) continue;
            const float x = sp.x - bar->size.x * 0.5f, y = static_cast<float>(height) - sp.y - bar->size.y * 0.5f;
            if (x > width || y > height || x + bar->size.x < 0 || y + bar->size.y < 0) continue;
            dl->AddRectFilled({x - 1, y - 1}, {x + bar->size.x + 1, y + bar->size.y + 1}, Col(bar->backgroundColor),
                              2.0f);
            if (bar->value() > 0.0f)
                dl->AddRectFilled({x, y}, {x + bar->size.x * bar->value(), y + bar->size.y}, Col(bar->color), 2.0f);
        }
    }

    // The rate comes from the summed time, not from averaging each frame's rate. With 59 frames of
    // 16 ms and one of 40 ms the sum is 984, so the line reads 16.4 ms, 61 fps, worst 40.0 ms.
    void DrawFrameTime(ImDrawList* dl) {
        if (frameTimes.empty()) return;
        float sum = 0, worst = 0;
        for (float t : frameTimes) {
            sum += t;
            worst = std::max(worst, t);
        }
        char line[96];
        std::snprintf(line, sizeof line, "%.1f ms  (%.0f fps)  worst %.1f ms", sum / frameTimes.size(),
                      1000.0f * frameTimes.size() / std::max(sum, 1e-3f), worst);
        dl->AddRectFilled({8, 8}, {330, 40}, IM_COL32(0, 0, 0, 150), 4.0f);
        dl->AddText(font, 20.0f, {16, 13}, IM_COL32(255, 255, 255, 255), line);
    }
};

ImGuiLayer::ImGuiLayer() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
ImGuiLayer::~ImGuiLayer() = default;

// Clamping to 1 keeps the display size positive for a minimised window. DrawBars uses the same
// height for its flip, so this has to follow each window resize.
void ImGuiLayer::SetViewport(int width, int height) {
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}

// Keeps the newest 60 samples, dropping the oldest from the front.
void ImGuiLayer::AddFrameTime(float ms) {
    impl_->frameTimes.push_back(ms);
    while (impl_->frameTimes.size() > 60) impl_->frameTimes.pop_front();
}

// Also false before the first Render with an ImGui context, since the font is looked up only then.
bool ImGuiLayer::hasChineseFont() const { return impl_->chinese; }

void ImGuiLayer::Render() {
    if (!ImGui::GetCurrentContext()) return;
    Impl& d = *impl_;
    if (!d.initialised) d.Init();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(d.width), static_cast<float>(d.height));
    // ImGui requires a positive time step, so a paused or first frame with a delta of 0 is raised
    // to 0.1 ms.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    Engine* engine = Engine::Current();
    UISystem* ui = engine ? engine->GetSystem<UISystem>() : nullptr;
    const std::vector<UiDrawCommand> commands = ui ? UiDrawList::Build(*ui) : std::vector<UiDrawCommand>{};
    // Has to come before NewFrame, because ImGui locks the font atlas while a frame is open. That
    // is why the commands are built ahead of the frame.
    d.EnsureGlyphs(commands);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // Bars go into the list before the widgets, so the UI covers them, and the frame-time box
    // comes last, on top of both.
    d.DrawBars(dl);
    d.DrawUi(dl, commands);
    if (showFrameTime) d.DrawFrameTime(dl);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    d.pictures.DropUnused();
}

}  // namespace wk
