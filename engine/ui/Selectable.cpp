// Selectable: press bookkeeping and the click rule.
#include "engine/ui/Selectable.h"

namespace wk {

// Keeps one press per widget in pressPointer_. A down claims it, and an up or cancel counts only
// when its pointer id matches. The press is cleared before OnClick or OnPressLost runs, so those
// hooks already see the widget as released. Switching the widget off sends a held press through
// the cancel path, so it ends without a click.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on && isPressed()) OnPointerCancel(pressPointer_);
}

Vec4 Selectable::currentColor() const {
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

bool Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable() || isPressed()) return false;
    pressPointer_ = e.pointerId;
    return true;
}

void Selectable::OnPointerUp(const PointerEventData& e, bool over) {
    if (pressPointer_ != e.pointerId) return;
    pressPointer_ = kNoPointer;
    if (over && IsInteractable())
        OnClick();
    else
        OnPressLost();
}

void Selectable::OnPointerCancel(int pointerId) {
    if (pressPointer_ != pointerId) return;
    pressPointer_ = kNoPointer;
    OnPressLost();
}

void Selectable::OnDisable() {
    if (isPressed()) OnPointerCancel(pressPointer_);
}

void Selectable::Press() {
    PointerEventData e;
    e.pointerId = kScriptPointer;
    e.position = e.pressPosition = rect().center();
    OnPointerDown(e);
}

void Selectable::Release(bool inside) {
    PointerEventData e;
    e.pointerId = kScriptPointer;
    e.position = e.pressPosition = rect().center();
    OnPointerUp(e, inside);
}

// While another pointer holds the press, Press is refused and Release fails the id check, so
// nothing is clicked.
void Selectable::Click() {
    Press();
    Release(true);
}

}  // namespace wk
