// ScrollList: a viewport (this widget's rect) over a taller (or wider) content object whose
// children are the items. Dragging or the mouse wheel scrolls; the offset is clamped so the
// content never leaves a gap. Items and their widgets are clipped to the viewport, both when
// drawn and when hit: a button scrolled out of view cannot be pressed.
//
// With layoutItems on (the default) the items are stacked in child order along the scroll
// axis, each stretched across the other axis and as long as its sizeDelta says. A press on
// an item's button that turns into a drag is handed over to the list, so lists of buttons
// still scroll.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace wk {

class GameObject;

class ScrollList : public Selectable {
public:
    // Offset in canvas units, 0 at the start (top or left).
    Event<float> onValueChanged;

    bool vertical = true;  // false: scrolls horizontally
    bool layoutItems = true;
    float spacing = 0.0f;             // between items, canvas units
    float padding = 0.0f;             // before the first and after the last item
    float scrollSensitivity = 40.0f;  // canvas units per wheel step

    // The content object; made on first use as a child named "Content".
    RectTransform& content();
    void SetContent(RectTransform* content);
    // Moves `item` under the content (at the end); it becomes the last item.
    void AddItem(GameObject& item);
    int itemCount();
    GameObject* item(int index);
    // The index of the item under a screen point inside the viewport, or -1.
    int ItemAt(const Vec2& screenPosition);

    float scrollOffset();
    void SetScrollOffset(float offset);
    float maxScrollOffset();
    // 0 at the start, 1 at the end (0 when nothing scrolls).
    float normalizedPosition();
    void SetNormalizedPosition(float t) { SetScrollOffset(t * maxScrollOffset()); }
    // Scrolls the least distance that brings item `index` fully into view.
    void ScrollTo(int index);

    float contentLength();
    float viewportLength();
    // Places the items and the content; the UI calls it before hit tests and drawing.
    void RefreshLayout();

    bool OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;
    bool OnScroll(const Vec2& wheel) override;
    bool keepsDrag() const override { return true; }

protected:
    void Awake() override;

private:
    void ApplyOffset(float offset, bool notify);
    std::vector<GameObject*> Items();

    Ref<RectTransform> content_;
    float offset_ = 0.0f;
};

}  // namespace wk
