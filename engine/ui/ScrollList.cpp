// ScrollList: item stacking, clamped offset, drag and wheel.
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace wk {

// Stacks items along one axis under a content object and scrolls by sliding that object.
// RefreshLayout places the items, sizes the content and ends in ApplyOffset, which clamps the
// offset, moves the content and reports a change. Drag, wheel and ScrollTo reach the same
// function, so the limits hold for each of them. There is no dirty flag: the layout is redone on
// each scroll or offset query, which picks up added or resized items.
void ScrollList::Awake() {
    Selectable::Awake();
    (void)content();  // made now, not in the middle of a later walk over the tree
}

RectTransform& ScrollList::content() {
    if (RectTransform* c = content_.get()) return *c;
    GameObject* o = engine().CreateObject("Content", &transform());
    RectTransform* c = o->AddComponent<RectTransform>();
    content_ = c;
    return *c;
}

// The old content and its items are not moved across. After nullptr, the next content() call
// creates a new child.
void ScrollList::SetContent(RectTransform* c) { content_ = c; }

void ScrollList::AddItem(GameObject& item) {
    RectTransform& c = content();
    item.transform().SetParent(&c.transform(), false);
    if (!item.GetComponent<RectTransform>()) item.AddComponent<RectTransform>();
}

std::vector<GameObject*> ScrollList::Items() {
    std::vector<GameObject*> out;
    for (Transform* t : content().transform().children()) {
        GameObject& o = t->gameObject();
        // Skipped children take no space and no index, so the indices used by item(), ScrollTo and
        // ItemAt count this filtered list, not the raw children.
        if (o.IsAlive() && o.activeSelf() && o.GetComponent<RectTransform>()) out.push_back(&o);
    }
    return out;
}

int ScrollList::itemCount() { return static_cast<int>(Items().size()); }

GameObject* ScrollList::item(int index) {
    const auto items = Items();
    return (index >= 0 && index < static_cast<int>(items.size())) ? items[static_cast<std::size_t>(index)] : nullptr;
}

float ScrollList::viewportLength() {
    const UIRect& r = rect();
    const float s = rectTransform().scale();
    // Pixels become canvas units, the unit of the offset and item sizes: 600 pixels at scale 2 is
    // 300 units.
    return (vertical ? r.height : r.width) / (s > 0.0f ? s : 1.0f);
}

float ScrollList::contentLength() {
    if (!layoutItems) {
        const Vec2& sd = content().sizeDelta();
        return vertical ? sd.y : sd.x;
    }
    const auto items = Items();
    // Three items of 50 with padding 5 and spacing 10 give 10 + 150 + 20 = 180.
    float len = 2.0f * padding;
    for (GameObject* o : items) {
        const Vec2& sd = o->GetComponent<RectTransform>()->sizeDelta();
        len += vertical ? sd.y : sd.x;
    }
    if (items.size() > 1) len += spacing * static_cast<float>(items.size() - 1);
    return items.empty() ? 0.0f : len;
}

float ScrollList::maxScrollOffset() { return std::max(0.0f, contentLength() - viewportLength()); }

void ScrollList::RefreshLayout() {
    RectTransform& c = content();
    if (layoutItems) {
        float cursor = padding;
        for (GameObject* o : Items()) {
            auto* rt = o->GetComponent<RectTransform>();
            const Vec2 sd = rt->sizeDelta();
            if (vertical) {
                rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
                rt->SetPivot({0.5f, 0.0f});
                // The item keeps its length along the scroll axis; its own width is overwritten,
                // because the anchors already stretch it across the content.
                rt->SetSizeDelta({0.0f, sd.y});
                rt->SetAnchoredPosition({0.0f, cursor});
                cursor += sd.y + spacing;
            } else {
                rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
                rt->SetPivot({0.0f, 0.5f});
                rt->SetSizeDelta({sd.x, 0.0f});
                rt->SetAnchoredPosition({cursor, 0.0f});
                cursor += sd.x + spacing;
            }
        }
    }
    const float len = contentLength();
    if (vertical) {
        c.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        c.SetPivot({0.5f, 0.0f});
        c.SetSizeDelta({0.0f, len});
    } else {
        c.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        c.SetPivot({0.0f, 0.5f});
        c.SetSizeDelta({len, 0.0f});
    }
    ApplyOffset(offset_, true);  // content may have shrunk under the offset
}

void ScrollList::ApplyOffset(float offset, bool notify) {
    offset = std::clamp(offset, 0.0f, maxScrollOffset());
    // Compared after clamping, so pulling further against either end raises no event.
    const bool changed = offset != offset_;
    offset_ = offset;
    content().SetAnchoredPosition(vertical ? Vec2{0.0f, -offset_} : Vec2{-offset_, 0.0f});
    if (changed && notify) onValueChanged.Raise(offset_);
}

float ScrollList::scrollOffset() {
    RefreshLayout();
    return offset_;
}

void ScrollList::SetScrollOffset(float offset) {
    RefreshLayout();
    ApplyOffset(offset, true);
}

float ScrollList::normalizedPosition() {
    const float max = maxScrollOffset();
    return max > 0.0f ? scrollOffset() / max : 0.0f;
}

void ScrollList::ScrollTo(int index) {
    RefreshLayout();
    GameObject* o = item(index);
    if (!o) return;
    auto* rt = o->GetComponent<RectTransform>();
    const float start = vertical ? rt->anchoredPosition().y : rt->anchoredPosition().x;
    const float len = vertical ? rt->sizeDelta().y : rt->sizeDelta().x;
    const float view = viewportLength();
    // An item already in full view leaves the offset alone; otherwise the list moves just far
    // enough. With a view of 100 at offset 0, an item starting at 120 with length 40 gives 120 +
    // 40 - 100 = 60.
    float target = offset_;
    if (start < offset_)
        target = start;
    else if (start + len > offset_ + view)
        target = start + len - view;
    ApplyOffset(target, true);
}

int ScrollList::ItemAt(const Vec2& p) {
    RefreshLayout();
    // Items scrolled out of view still have rects, so a point outside the list could otherwise hit
    // one.
    if (!rect().Contains(p)) return -1;
    const auto items = Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetComponent<RectTransform>()->rect().Contains(p)) return static_cast<int>(i);
    return -1;
}

bool ScrollList::OnPointerDown(const PointerEventData& e) {
    if (!Selectable::OnPointerDown(e)) return false;
    // Brings offset_ within the current content before a drag starts, because OnPointerDrag
    // subtracts from it before SetScrollOffset refreshes the layout.
    RefreshLayout();
    return true;
}

void ScrollList::OnPointerDrag(const PointerEventData& e) {
    if (e.pointerId != pressPointer() || !IsInteractable()) return;
    const float s = rectTransform().scale();
    const float d = (vertical ? e.delta.y : e.delta.x) / (s > 0.0f ? s : 1.0f);
    // Content follows the finger: dragging up (negative y) reveals what is further down.
    SetScrollOffset(offset_ - d);
}

bool ScrollList::OnScroll(const Vec2& wheel) {
    if (!IsInteractable()) return false;
    // Wheel away from the user (+y) goes back towards the start.
    const float steps = vertical ? wheel.y : (wheel.x != 0.0f ? -wheel.x : wheel.y);
    // A horizontal list prefers the sideways wheel, where +x moves towards the end, and falls back
    // to the vertical one when x is zero.
    SetScrollOffset(offset_ - steps * scrollSensitivity);
    return true;
}

}  // namespace wk
