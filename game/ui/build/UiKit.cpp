/*
 * Builds UI objects in layers: Node makes an object with a RectTransform, Place or Stretch lays it
 * out, and the widget makers then add the visible or interactive component and return it. Layout
 * depends on the RectTransform, so Node has to come first. Caption puts text across a whole
 * parent, and buttons, icons and toggles use it for their words and glyphs. The kit holds only the
 * engine reference, so a caller that wants to change a widget later must keep the returned
 * pointer.
 */
#include "game/ui/build/UiKit.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace wk {

using namespace uikit;

// A null parent is allowed and creates the object without a parent transform.
GameObject* UiKit::Node(const std::string& name, GameObject* parent) {
    GameObject* o = engine_.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<RectTransform>();
    return o;
}
// Dereferences the lookup without a check, so the object must already have a RectTransform, as
// those made by Node do.
RectTransform& UiKit::RT(GameObject* o) { return *o->GetComponent<RectTransform>(); }

GameObject* UiKit::Place(GameObject* o, Vec2 anchor, Vec2 size, Vec2 offset) {
    RT(o).Place(anchor, size, offset);
    return o;
}
GameObject* UiKit::Stretch(GameObject* o, float inset) {
    RT(o).Stretch(inset);
    return o;
}

Image* UiKit::Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 color,
                    float radius) {
    GameObject* o = Place(Node(name, parent), anchor, size, offset);
    auto* img = o->AddComponent<Image>(color);
    img->cornerRadius = radius;
    return img;
}

// The outline is set for all labels, but bold is left to the caller, who can set it through the
// returned text.
Text* UiKit::Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Vec4 color,
                   Vec2 anchor, Vec2 size, Vec2 offset, TextAlignment align) {
    GameObject* o = Place(Node(name, parent), anchor, size, offset);
    auto* t = o->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->outline = true;
    t->outlineColor = Vec4{0.0f, 0.0f, 0.0f, 0.55f};
    return t;
}

// The text is stretched over the parent, so it needs no size of its own. The child is named
// "Label" whatever the parent is, so a search by that name can match many objects.
Text* UiKit::Caption(GameObject* parent, const std::string& text, float fontSize, Vec4 color) {
    GameObject* o = Stretch(Node("Label", parent));
    auto* t = o->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    t->outline = true;
    t->outlineColor = Vec4{0.0f, 0.0f, 0.0f, 0.45f};
    return t;
}

Button* UiKit::MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                          Vec2 size, Vec2 offset, Vec4 color, float fontSize, bool round) {
    GameObject* o = Place(Node(name, parent), anchor, size, offset);
    auto* img = o->AddComponent<Image>(color);
    // Half the shorter side gives fully rounded ends: a round 200 by 64 button gets a radius of
    // 32.
    img->cornerRadius = round ? std::min(size.x, size.y) * 0.5f : 14.0f;
    auto* b = o->AddComponent<Button>();
    // An empty caption creates no text object. Callers with a changing text pass "" and add their
    // own Caption, whose pointer they keep.
    if (!caption.empty()) Caption(o, caption, fontSize);
    return b;
}

// The ring is the outer object and the disc its centred child, 6 smaller. A size of 90 gives a
// disc of 84, a visible rim of 3 and a glyph at font size 45.
GameObject* UiKit::Icon(const std::string& name, GameObject* parent, const std::string& glyph, Vec4 color, Vec2 anchor,
                        float size, Vec2 offset) {
    Image* ring = Panel(name, parent, anchor, Vec2{size}, offset, Vec4{1.0f, 1.0f, 1.0f, 0.85f}, size * 0.5f);
    // Icons sit on cards and other controls, so both images are kept from catching pointer input
    // meant for what is beneath.
    ring->SetRaycastTarget(false);
    Image* disc =
        Panel("Disc", &ring->gameObject(), kCenter, Vec2{size - 6.0f}, Vec2{0.0f}, color, (size - 6.0f) * 0.5f);
    disc->SetRaycastTarget(false);
    Caption(&disc->gameObject(), glyph, size * 0.5f);
    return &ring->gameObject();
}

ProgressBar* UiKit::Bar(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 fill) {
    GameObject* o = Place(Node(name, parent), anchor, size, offset);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->fillColor = fill;
    bar->backgroundColor = kTrack;
    // Half the height rounds the ends into semicircles, 13 for a bar 26 high.
    bar->cornerRadius = size.y * 0.5f;
    return bar;
}

Toggle* UiKit::MakeToggle(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                          Vec2 size, Vec2 offset, ToggleGroup* group) {
    GameObject* o = Place(Node(name, parent), anchor, size, offset);
    auto* img = o->AddComponent<Image>(Vec4{1.0f, 1.0f, 1.0f, 0.10f});
    img->cornerRadius = 12.0f;
    auto* t = o->AddComponent<Toggle>();
    // Without a group the toggle switches independently of others.
    if (group) t->SetGroup(group);
    Caption(o, caption, 22.0f, kSoftWhite);
    return t;
}

}  // namespace wk
