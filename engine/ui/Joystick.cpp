// Joystick: sources, shaping of the vector, and the start/move/end events.
#include "engine/ui/Joystick.h"

#include <algorithm>

namespace wk {

// Turns a pointer drag or keyboard axes into one stick vector with start, move and end events.
// source_ records which input drives the stick: Begin raises onStart when neither did, so a
// handover between keys and finger stays one hold, and End returns the vector to zero. Both inputs
// go through Shape and then MoveTo, which drops unchanged values.
float Joystick::radiusPixels() {
    const UIRect& r = rect();
    const float units = radius > 0.0f ? radius * rectTransform().scale() : 0.5f * std::min(r.width, r.height);
    return std::max(units, 1e-3f);
}

Vec2 Joystick::center() { return isHeldByPointer() && followPress ? pressCenter_ : rect().center(); }

Vec2 Joystick::knobPosition() {
    // Screen y grows down, the vector's y grows up.
    return center() + Vec2{value_.x, -value_.y} * radiusPixels();
}

Vec2 Joystick::Shape(Vec2 raw) const {
    const float len = glm::length(raw);
    if (len <= 1e-6f) return Vec2{0.0f};
    if (len > 1.0f) {
        raw /= len;
    }
    const float l = std::min(len, 1.0f);
    // The upper bound keeps 1 - dz above zero for the division below.
    const float dz = std::clamp(deadZone, 0.0f, 0.999f);
    if (l <= dz) return Vec2{0.0f};
    // With a dead zone of 0.2, a push of length 0.6 comes out as (0.6 - 0.2) / 0.8 = 0.5, in the
    // same direction.
    if (dz > 0.0f) raw *= ((l - dz) / (1.0f - dz)) / l;
    return raw;
}

void Joystick::Begin(Source s) {
    const bool was = isHeld();
    source_ = s;
    if (!was) onStart.Raise();
}

void Joystick::End() {
    if (!isHeld()) return;
    source_ = Source::None;
    value_ = Vec2{0.0f};
    onEnd.Raise();
}

void Joystick::MoveTo(Vec2 v) {
    if (v == value_) return;
    value_ = v;
    onMove.Raise(value_);
}

bool Joystick::OnPointerDown(const PointerEventData& e) {
    if (!Selectable::OnPointerDown(e)) return false;
    pressCenter_ = followPress ? e.position : rect().center();
    // Must follow pressCenter_, which center() may read in an onStart handler, and precede
    // OnPointerDrag, which ignores the event unless the source is Pointer.
    Begin(Source::Pointer);
    OnPointerDrag(e);
    return true;
}

void Joystick::OnPointerDrag(const PointerEventData& e) {
    if (e.pointerId != pressPointer() || source_ != Source::Pointer) return;
    const Vec2 d = (e.position - center()) / radiusPixels();
    MoveTo(Shape({d.x, -d.y}));
}

void Joystick::OnPointerUp(const PointerEventData& e, bool) {
    if (e.pointerId != pressPointer()) return;
    ClearPress();
    PointerReleased();
}

void Joystick::OnPointerCancel(int pointerId) {
    if (pointerId != pressPointer()) return;
    ClearPress();
    PointerReleased();
}

void Joystick::PointerReleased() {
    if (source_ != Source::Pointer) return;
    if (IsInteractable() && glm::length(keyboard_) > 1e-6f) {
        source_ = Source::Keyboard;  // keys still held: they carry on without a new start
        MoveTo(Shape(keyboard_));
        return;
    }
    End();
}

void Joystick::ForceRelease() {
    ClearPress();
    keyboard_ = Vec2{0.0f};
    End();
}

void Joystick::SetKeyboardAxes(const Vec2& axes) {
    // Stored even while a pointer holds the stick, so PointerReleased can hand over to keys still
    // down.
    keyboard_ = axes;
    if (source_ == Source::Pointer) return;
    if (!IsInteractable()) return;
    const Vec2 v = Shape(axes);
    if (glm::length(axes) <= 1e-6f) {
        End();
        return;
    }
    Begin(Source::Keyboard);
    MoveTo(v);
}

void Joystick::OnDisable() {
    ForceRelease();
    Selectable::OnDisable();
}

}  // namespace wk
