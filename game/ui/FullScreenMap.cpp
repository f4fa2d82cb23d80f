// FullScreenMap: placing the snapshot of markers.
#include "game/ui/FullScreenMap.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapMarker.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"

namespace wk {
namespace {

// Rebuilds the map page's icons each time the component is enabled and destroys them when it is
// disabled. OnEnable empties iconItems, copies the list of markers and hands each live one to
// PlaceIcon, which instantiates the template, styles it from the marker and positions it through
// MapPosition. The player's arrow is a single lasting object that is moved, turned and raised
// above the icons. Awake has to run before the first OnEnable, because it registers the template
// and records the resting height that OnEnable restores.
constexpr Vec4 kRim{0.06f, 0.07f, 0.09f, 0.95f};
constexpr float kRimWidth = 2.0f;  // canvas units of dark edge round each icon

// The glyph a sprite shows inside its dot, when the strings table has one ("map.<sprite>").
const std::string* GlyphFor(const std::string& sprite) { return GameData::Get().strings.Find("map." + sprite); }

}  // namespace

// The child names Fill, Glyph and Info are a contract with PlaceIcon, which finds them by name and
// silently skips any it cannot find. Creation order is drawing order, so the glyph lies over the
// fill and the fill over the rim.
void FullScreenMap::RegisterIconTemplate() {
    if (Resources::HasTemplate(kIconTemplate)) return;
    Resources::RegisterTemplate(kIconTemplate, [](Engine& engine) {
        GameObject* icon = engine.CreateObject("MapIcon");
        icon->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {12.0f, 12.0f});
        auto* rim = icon->AddComponent<Image>(kRim);
        rim->SetRaycastTarget(false);
        GameObject* fill = engine.CreateObject("Fill", &icon->transform());
        // The root image is the rim; the inset fill leaves its edge showing. At the template's 12
        // units, a 2 unit inset on both sides leaves a fill 8 across.
        fill->AddComponent<RectTransform>()->Stretch(kRimWidth);
        fill->AddComponent<Image>()->SetRaycastTarget(false);
        GameObject* glyph = engine.CreateObject("Glyph", &icon->transform());
        glyph->AddComponent<RectTransform>()->Stretch();
        auto* g = glyph->AddComponent<Text>(std::string{});
        g->bold = true;
        g->color = kRim;
        GameObject* info = engine.CreateObject("Info", &icon->transform());
        info->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {160.0f, 24.0f}, {0.0f, -14.0f});
        info->AddComponent<Text>(std::string{});
        return icon;
    });
}

// The bitmap is drawn once, on the first call, and every caller shares that one read-only copy.
std::shared_ptr<const Bitmap> FullScreenMap::ArrowPicture() {
    static const std::shared_ptr<const Bitmap> arrow = [] {
        constexpr int kSide = 64;
        auto p = std::make_shared<Bitmap>(kSide, kSide);
        // An arrowhead with a notched tail, tip at the top; a dark rim along its outline.
        const Vec2 poly[] = {{32.0f, 3.0f}, {57.0f, 60.0f}, {32.0f, 45.0f}, {7.0f, 60.0f}};
        // Distance from q to the segment a-b. Clamping t makes points past an end measure to that
        // end: for a (0,0), b (10,0) and q (13,4), t is 1.3, clamped to 1, and the distance is 5.
        auto segment = [](Vec2 a, Vec2 b, Vec2 q) {
            const Vec2 ab = b - a;
            const float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            return glm::length(q - (a + ab * t));
        };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Pixel centres lie on half units while the corners lie on whole ones, so no row
                // passes exactly through a corner and the crossing test below has no ties.
                const Vec2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                bool inside = false;
                float edge = 1e9f;
                // j trails i by one corner, starting at 3, so the closing edge is covered too.
                for (int i = 0, j = 3; i < 4; j = i++) {
                    const Vec2 a = poly[i], b = poly[j];
                    // Even-odd test: each edge crossed to the right of q flips inside. At (32.5,
                    // 30.5) only the right edge is crossed, so the pixel is inside; at (32.5,
                    // 50.5) the notch edge is crossed as well, so it is outside. The first
                    // comparison also rules out level edges, which would divide by zero.
                    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                    edge = std::min(edge, segment(a, b, q));
                }
                if (!inside) continue;
                p->Set(x, y, edge < 4.0f ? kRim : Vec4{1.0f, 1.0f, 1.0f, 1.0f});
            }
        return std::shared_ptr<const Bitmap>(std::move(p));
    }();
    return arrow;
}

// Matches a listed name anywhere in the sprite name, so a prefix or suffix does not matter.
bool FullScreenMap::IsTopIcon(std::string_view sprite) {
    for (std::string_view name : kTopIcons)
        if (sprite.find(name) != std::string_view::npos) return true;
    return false;
}

void FullScreenMap::Awake() {
    RegisterIconTemplate();
    if (RectTransform* parent = iconsParent.get()) originalYPos = parent->anchoredPosition().y;
}

// With a 400 by 200 picture, viewport (0.5, 0.5) gives (0, 0) and (0.75, 0.75) gives (100, -50).
// Results are not clamped, so a point outside the camera's view lands outside the picture. Without
// a camera or parent the answer is the centre.
Vec2 FullScreenMap::MapPosition(const Vec3& world) const {
    const Camera* cam = fullScreenMapCamera.get();
    const RectTransform* parent = iconsParent.get();
    if (!cam || !parent) return Vec2{0.0f};
    const Vec3 v = cam->WorldToViewportPoint(world);
    const Vec2 size = parent->sizeDelta();
    // Viewport y runs up, canvas y runs down.
    return {v.x * size.x - size.x * 0.5f, size.y * 0.5f - v.y * size.y};
}

void FullScreenMap::OnEnable() {
    ++GuidanceCensus::S().mapOpenings;
    RectTransform* parent = iconsParent.get();
    RectTransform* arrow = playerIconRect.get();
    GameController* gc = GameController::SharedController();
    if (!gc || !gc->isGameStarted) {
        if (arrow) arrow->gameObject().SetActive(false);
        if (parent) parent->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    // Undoes the centring that an opening before the game leaves behind.
    if (parent) parent->SetAnchoredPosition({0.0f, originalYPos});
    if (arrow) arrow->gameObject().SetActive(true);
    RemoveIcons();
    if (!parent) return;
    // A copy of the list: placing icons never adds markers, but a marker's object may go.
    const std::vector<MiniMapMarker*> markers = MiniMapMarker::All();
    for (MiniMapMarker* m : markers) {
        if (!m->IsAlive() || !m->gameObject().IsAlive()) continue;  // no target: skipped
        PlaceIcon(*m);
    }
    if (arrow) {
        ZrPlayer* player = gc->player.get();
        if (player) {
            const Vec3 p = player->transform().position();
            arrow->SetAnchoredPosition(MapPosition({p.x, 0.0f, p.z}));
            const float yaw = player->transform().eulerAngles().y;
            // The heading about the vertical axis becomes a turn in the page's plane with the sign
            // reversed: 90 degrees gives -90.
            arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, -yaw});
        }
        arrow->gameObject().SetActive(player != nullptr);
        // Must follow the icon loop, since top icons also make themselves the last sibling.
        arrow->transform().SetAsLastSibling();
    }
}

// The caller must have checked iconsParent, which is used here without a test.
void FullScreenMap::PlaceIcon(MiniMapMarker& marker) {
    RectTransform* parent = iconsParent.get();
    GameObject* icon = Resources::Instantiate(buttonItemPrefab);
    if (!icon) return;
    icon->SetLayer(parent->gameObject().layer());
    icon->transform().SetParent(&parent->transform(), false);
    icon->transform().SetLocalScale(Vec3{1.0f});
    icon->transform().SetLocalPosition(Vec3{0.0f});
    // The scaled size drives everything else: a marker of size 16 gives a 20 unit icon, a corner
    // radius of 10, which makes it round, and a 12.4 unit glyph.
    const float size = marker.size * kIconScale;
    auto* rect = icon->GetComponent<RectTransform>();
    if (!rect) rect = icon->AddComponent<RectTransform>();
    rect->SetSizeDelta({size, size});
    if (auto* image = icon->GetComponent<Image>()) {
        image->SetSprite(marker.graphic);
        image->cornerRadius = size * 0.5f;
    }
    if (Transform* fill = icon->transform().Find("Fill")) {
        if (auto* f = fill->gameObject().GetComponent<Image>()) {
            f->color = marker.color;
            f->cornerRadius = size * 0.5f;
        }
    }
    if (Transform* glyph = icon->transform().Find("Glyph")) {
        if (auto* g = glyph->gameObject().GetComponent<Text>()) {
            const std::string* text = GlyphFor(marker.graphic);
            g->SetText(text ? *text : std::string{});
            g->fontSize = size * 0.62f;
        }
    }
    if (Transform* info = icon->transform().Find("Info"))
        if (auto* t = info->gameObject().GetComponent<Text>()) t->SetText(std::string{});
    const Vec3 at = marker.transform().position();
    rect->SetAnchoredPosition(MapPosition(Vec3{at.x, 0.0f, at.z} + marker.offset));
    // Each low icon is inserted at the same index, so a later one goes beneath those placed before
    // it, while top icons stack upwards in list order.
    if (IsTopIcon(marker.graphic))
        icon->transform().SetAsLastSibling();
    else
        icon->transform().SetSiblingIndex(kLowIconIndex);
    iconItems.emplace_back(icon);
}

void FullScreenMap::RemoveIcons() {
    while (!iconItems.empty()) {
        // The handle is copied before the pop, which would invalidate a reference to the last
        // element.
        Ref<GameObject> last = iconItems.back();
        iconItems.pop_back();
        // Off the page at once: this frame's drawing must not show last opening's icons.
        if (GameObject* icon = last.get()) {
            icon->SetActive(false);
            engine().Destroy(icon);
        }
    }
    iconItems.clear();
}

void FullScreenMap::OnDisable() { RemoveIcons(); }

}  // namespace wk
