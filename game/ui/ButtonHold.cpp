// ButtonHold: press and release edges of a selectable.
#include "game/ui/ButtonHold.h"

#include "engine/ui/Selectable.h"

namespace wk {

void ButtonHold::Update() {
    auto* widget = GetComponent<Selectable>();
    const bool pressed = widget && widget->isPressed();
    if (pressed == held_) return;
    held_ = pressed;
    if (pressed)
        onPress.Raise();
    else
        onRelease.Raise();
}

void ButtonHold::OnDisable() {
    if (!held_) return;
    held_ = false;
    onRelease.Raise();
}

}  // namespace wk
