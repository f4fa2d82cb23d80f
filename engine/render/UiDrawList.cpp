// UiDrawList: widget model → drawing commands.
#include "engine/render/UiDrawList.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

constexpr Vec4 kFocusColor{1.0f, 0.84f, 0.22f, 1.0f};  // the gamepad focus: warm and bright on every page

// Stamps one widget's clip and identity on each command it appends to the shared list.
struct Emitter {
    std::vector<UiDrawCommand>& out;
    UIRect clip;
    const Widget* widget;

    // The reference is good only until the next Add, because push_back may move the whole vector.
    // Callers fill in the remaining fields straight away.
    UiDrawCommand& Add(UiDrawCommand::Kind k, const UIRect& r, const Vec4& color, float rounding = 0.0f) {
        UiDrawCommand c;
        c.kind = k;
        c.rect = r;
        c.clip = clip;
        c.color = color;
        c.rounding = rounding;
        c.widget = widget;
        out.push_back(std::move(c));
        return out.back();
    }
    // The circle travels as its bounding square, and the drawing pass gets the radius back as half
    // the width.
    void Circle(const Vec2& center, float radius, const Vec4& color) {
        Add(UiDrawCommand::Kind::Circle, {center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f}, color);
    }
    void Label(const UIRect& r, const std::string& text, float size, const Vec4& color, const Vec2& align, bool wrap) {
        UiDrawCommand& c = Add(UiDrawCommand::Kind::Text, r, color);
        c.text = text;
        c.fontSize = size;
        c.align = align;
        c.wrap = wrap;
    }
};

// Finds the colour for the state of a control on the same object as the image, or white, which
// changes nothing. This is how a button with its own Image still shows its state, although the
// button branch in Build then draws nothing.
Vec4 StateTint(const Widget& w) {
    if (const auto* s = w.GetComponent<Selectable>()) return s->currentColor();
    return Vec4(1.0f);
}

// Shrinks by d on each side, stopping at zero size: 100 x 30 with a d of 8 becomes 84 x 14. A
// negative d grows the rect, which the focus frame relies on.
UIRect Inset(const UIRect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

void DrawImage(Emitter& e, Image& img, float scale) {
    const Vec4 color = img.color * StateTint(img);
    const float rounding = img.cornerRadius * scale;
    // Radial fill is handled first and returns, so it is drawn as a plain coloured pie even when
    // the image has a picture. It takes the full drawRect, since the amount is applied later as an
    // angle.
    if (img.fillMethod == Image::FillMethod::Radial360) {
        UiDrawCommand& c = e.Add(UiDrawCommand::Kind::Pie, img.drawRect(), color);
        c.amount = img.fillAmount();
        c.clockwise = !img.fillReversed;
        return;
    }
    const UIRect r = img.fillMethod == Image::FillMethod::None ? img.drawRect() : img.filledRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (img.picture && !img.picture->empty()) {
        UiDrawCommand& c = e.Add(UiDrawCommand::Kind::Picture, r, color);
        c.picture = img.picture;
        c.angle = img.transform().localEulerAngles().z;
        return;
    }
    e.Add(UiDrawCommand::Kind::Rect, r, color, rounding);
}

// The track takes the middle 30 percent of the widget's thickness, and the handle spans all of it.
// For a 200 x 40 slider at the origin, left to right at 0.25, the track is 12 high from y 14, the
// fill is 50 wide and the handle is a circle of radius 20 at (50, 20). Right to left, the fill
// starts at 150 and the handle sits there.
void DrawSlider(Emitter& e, const Slider& s, const UIRect& r) {
    const bool horizontal =
        s.direction == Slider::Direction::LeftToRight || s.direction == Slider::Direction::RightToLeft;
    const float t = s.normalizedValue();
    const Vec4 tint = s.currentColor();
    UIRect track = horizontal ? UIRect{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f}
                              : UIRect{r.x + r.width * 0.35f, r.y, r.width * 0.3f, r.height};
    const float round = std::min(track.width, track.height) * 0.5f;
    e.Add(UiDrawCommand::Kind::Rect, track, s.backgroundColor * tint, round);
    UIRect fill = track;
    Vec2 handle;
    switch (s.direction) {
        case Slider::Direction::LeftToRight:
            fill.width = track.width * t;
            handle = {track.x + fill.width, r.center().y};
            break;
        case Slider::Direction::RightToLeft:
            fill.width = track.width * t;
            fill.x = track.xMax() - fill.width;
            handle = {fill.x, r.center().y};
            break;
        case Slider::Direction::BottomToTop:
            fill.height = track.height * t;
            // With y pointing down, a fill that rises from the bottom needs its top edge moved,
            // not just its height changed.
            fill.y = track.yMax() - fill.height;
            handle = {r.center().x, fill.y};
            break;
        case Slider::Direction::TopToBottom:
            fill.height = track.height * t;
            handle = {r.center().x, track.y + fill.height};
            break;
    }
    // At zero the fill is left out, but the handle is still drawn at the track's starting end.
    if (fill.width > 0.0f && fill.height > 0.0f) e.Add(UiDrawCommand::Kind::Rect, fill, s.fillColor * tint, round);
    e.Circle(handle, (horizontal ? r.height : r.width) * 0.5f, s.handleColor * tint);
}

}  // namespace

// Commands are appended in the order Widgets() returns the entries, and that is also the painting
// order. Each widget takes the first branch whose type matches, so the order of the casts matters
// if one widget type derives from another.
std::vector<UiDrawCommand> UiDrawList::Build(UISystem& ui) {
    std::vector<UiDrawCommand> out;
    const std::vector<UISystem::Entry> entries = ui.Widgets();
    PadNavigator& pad = ui.padNavigator();
    // With the focus hidden this is null and matches no entry, so no frame is added.
    const Widget* focus = pad.showFocus() ? pad.focus() : nullptr;
    const UISystem::Entry* focusEntry = nullptr;
    for (const UISystem::Entry& entry : entries) {
        Widget* w = entry.widget;
        Emitter e{out, entry.clip, w};
        const UIRect r = entry.rect;
        const float scale = w->rectTransform().scale();
        if (auto* img = dynamic_cast<Image*>(w)) {
            DrawImage(e, *img, scale);
        } else if (auto* text = dynamic_cast<Text*>(w)) {
            if (!text->text().empty()) {
                e.Label(r, text->text(), text->fontSize * scale, text->color, text->alignmentPivot(), text->wrap);
                // Picks up the command Label has just appended, which is why this must stay inside
                // the check for empty text.
                UiDrawCommand& c = out.back();
                c.bold = text->bold;
                c.outline = text->outline;
                c.outlineColor = text->outlineColor;
                c.outlineWidth = text->outlineWidth * scale;
            }
        } else if (auto* bar = dynamic_cast<ProgressBar*>(w)) {
            // A bar that has a fill image emits nothing of its own here, neither background nor
            // fill.
            if (!bar->fillImage()) {
                const float round = bar->cornerRadius * scale;
                e.Add(UiDrawCommand::Kind::Rect, r, bar->backgroundColor, round);
                const UIRect f = bar->filledRect();
                if (f.width > 0.0f && f.height > 0.0f) e.Add(UiDrawCommand::Kind::Rect, f, bar->fillColor, round);
            }
        } else if (auto* slider = dynamic_cast<Slider*>(w)) {
            DrawSlider(e, *slider, r);
        } else if (auto* toggle = dynamic_cast<Toggle*>(w); toggle && w->GetComponent<Image>()) {
            // A toggle with its own background is a tab or a choice button: its picture is
            // the image; being on shows as a highlight over it rather than a check box.
            if (toggle->isOn()) {
                // The image is asked only for its corner radius, so that the highlight follows the
                // same rounded shape.
                const Image* back = w->GetComponent<Image>();
                e.Add(UiDrawCommand::Kind::Rect, r, Vec4(0.30f, 0.75f, 0.42f, 0.55f) * toggle->currentColor(),
                      back->cornerRadius * scale);
            }
        } else if (toggle) {
            // The box is a square as large as the shorter side, at the left and centred
            // vertically. In a 120 x 30 widget it is 30 x 30, and the tick, inset by 6.6 on each
            // side, is 16.8 square.
            const float side = std::min(r.width, r.height);
            const UIRect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
            const Vec4 tint = toggle->currentColor();
            e.Add(UiDrawCommand::Kind::Rect, box, Vec4(0.95f, 0.95f, 0.95f, 1.0f) * tint, side * 0.2f);
            if (toggle->isOn())
                e.Add(UiDrawCommand::Kind::Rect, Inset(box, side * 0.22f), Vec4(0.2f, 0.65f, 0.3f, 1.0f) * tint,
                      side * 0.12f);
        } else if (auto* field = dynamic_cast<InputField*>(w)) {
            if (!w->GetComponent<Image>())
                e.Add(UiDrawCommand::Kind::Rect, r, Vec4(1.0f) * field->currentColor(), 6.0f * scale);
            const bool empty = field->text().empty();
            // The text and the caret share this inner rect, so both start from the same left edge.
            const UIRect inner = Inset(r, 8.0f * scale);
            e.Label(inner, empty ? field->placeholder : field->text(), field->fontSize * scale,
                    empty ? field->placeholderColor : field->textColor, {0.0f, 0.5f}, false);
            if (field->isFocused()) {
                UiDrawCommand& caret =
                    e.Add(UiDrawCommand::Kind::Rect,
                          {inner.x, inner.y + inner.height * 0.15f, 2.0f, inner.height * 0.7f}, field->textColor);
                // The placeholder is not passed on, so in an empty field the caret stands at the
                // left edge rather than after the hint.
                caret.text = empty ? std::string() : field->text();  // the ImGui pass puts the caret after this text
                caret.fontSize = field->fontSize * scale;
            }
        } else if (auto* stick = dynamic_cast<Joystick*>(w)) {
            const float radius = stick->radiusPixels();
            e.Circle(stick->center(), radius, Vec4(1.0f, 1.0f, 1.0f, 0.25f));
            e.Circle(stick->knobPosition(), radius * 0.45f, Vec4(1.0f, 1.0f, 1.0f, stick->isHeld() ? 0.85f : 0.6f));
        } else if (auto* button = dynamic_cast<Button*>(w)) {
            if (!w->GetComponent<Image>())
                e.Add(UiDrawCommand::Kind::Rect, r, Vec4(0.25f, 0.5f, 0.85f, 1.0f) * button->currentColor(),
                      10.0f * scale);
        }
        // Only remembered here, because a frame added now would be covered by later widgets. The
        // pointer stays good since `entries` is not changed while Build runs.
        if (focus == w) focusEntry = &entry;
    }
    if (focusEntry) {
        // Over everything else, a little outside the widget so its own picture stays whole.
        const float scale = focusEntry->widget->rectTransform().scale();
        const Image* img = focusEntry->widget->GetComponent<Image>();
        Emitter e{out, focusEntry->clip, focusEntry->widget};
        // The negative inset grows the rect: at scale 1, a 100 x 40 widget gets a 108 x 48 frame.
        // The corner radius grows by the same 4, so the frame's curve runs parallel to the
        // widget's corner. A widget without an Image is taken to have a radius of 10, as the plain
        // button above has.
        UiDrawCommand& c = e.Add(UiDrawCommand::Kind::Frame, Inset(focusEntry->rect, -4.0f * scale), kFocusColor,
                                 (img ? img->cornerRadius : 10.0f) * scale + 4.0f * scale);
        c.outlineWidth = 4.0f * scale;
    }
    return out;
}

}  // namespace wk
