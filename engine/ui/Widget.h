// Widget: base of everything drawn or touched on a canvas. A widget takes part (is drawn,
// can be hit) only while it is enabled and its object is active in the hierarchy, and
// only below a Canvas. Its place is the object's RectTransform, added on first use.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"

namespace wk {

class Canvas;

class Widget : public Behaviour {
public:
    RectTransform& rectTransform();
    const UIRect& rect() { return rectTransform().rect(); }
    Canvas* canvas() { return rectTransform().rootCanvas(); }

    // Whether pointers can land on this widget. A hit goes to the nearest interactive
    // widget on the hit object or above it; a hit with none there is simply swallowed
    // (a panel background keeps touches from reaching the game behind it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

protected:
    explicit Widget(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    void Awake() override { (void)rectTransform(); }

private:
    bool raycastTarget_;
    Ref<RectTransform> rectTransform_;
};

}  // namespace wk
