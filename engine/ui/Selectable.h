// Selectable: base of the widgets a pointer can work (button, toggle, slider, input
// field, scroll list, joystick). It keeps the press: which pointer holds it, and turns
// "pressed, then released over me" into a click. Scripts can do the same without any
// pointer: Press(), Release() and Click().
//
// A widget that is not interactable, disabled or on an inactive object ignores presses
// (and still swallows them, as a greyed-out button does). Disabling it mid-press drops the
// press without a click.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Widget.h"

namespace wk {

class Selectable : public Widget {
public:
    static constexpr int kNoPointer = -1000;
    static constexpr int kScriptPointer = -2;  // the pointer of Press()/Release()

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled and on an object active in the hierarchy.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    bool isPressed() const { return pressPointer_ != kNoPointer; }
    int pressPointer() const { return pressPointer_; }

    // Script-side pressing: Release after Press counts as a release inside, so it clicks.
    void Press();
    void Release(bool inside = true);
    void Click();

    // Whether a gamepad's focus may land here (PadNavigator); the game's play buttons,
    // which the pad works through their actions, turn it off.
    bool padNavigable = true;

    // Tint by state, for the renderer: it multiplies the object's graphics by currentColor().
    Vec4 normalColor{1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Vec4 currentColor() const;

    // Pointer handling, driven by UISystem. OnPointerDown returns whether the widget took
    // the press; only then do the drag and up of that pointer come here.
    virtual bool OnPointerDown(const PointerEventData& e);
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData& e, bool over);
    virtual void OnPointerCancel(int pointerId);
    virtual bool OnScroll(const Vec2&) { return false; }
    // True when a drag that starts here belongs here (slider, joystick); false lets an
    // enclosing scroll list take it over once the pointer has moved far enough.
    virtual bool keepsDrag() const { return false; }

protected:
    explicit Selectable(bool raycastTarget = true) : Widget(raycastTarget) {}
    void OnDisable() override;
    virtual void OnClick() {}
    // The press ended without a click (cancel, disable, made non-interactable).
    virtual void OnPressLost() {}
    void ClearPress() { pressPointer_ = kNoPointer; }

private:
    bool interactable_ = true;
    int pressPointer_ = kNoPointer;
};

}  // namespace wk
