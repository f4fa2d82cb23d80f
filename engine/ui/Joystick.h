// Joystick: the on-screen stick. The widget's rect is the base; pressing it starts a
// drag (onStart), moving reports the stick vector (onMove), letting go ends it (onEnd).
//
// The vector has +x to the right and +y UP the screen (unlike screen pixels), each in
// [-1, 1] with length at most 1: the knob travels `radius` canvas units from the centre
// and is held at the rim beyond that. Inside the dead zone the vector reads zero; outside
// it is rescaled so it still grows smoothly from 0 to 1.
//
// Keyboard axes (WASD/arrows, mapped by the window) drive the same events through
// SetKeyboardAxes; a finger on the stick wins over the keys while it is down.
// ForceRelease() ends any drag at once (onEnd exactly once) — the game calls it on pause.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"

namespace wk {

class Joystick : public Selectable {
public:
    Event<> onStart;
    Event<Vec2> onMove;
    Event<> onEnd;

    float radius = 0.0f;       // knob travel in canvas units; 0 = half the base's smaller side
    float deadZone = 0.0f;     // fraction of the radius, 0..1
    bool followPress = false;  // the centre jumps to where the finger went down

    bool isHeld() const { return source_ != Source::None; }
    bool isHeldByPointer() const { return source_ == Source::Pointer; }
    const Vec2& value() const { return value_; }
    // Screen pixels: the drag centre and the knob.
    Vec2 center();
    Vec2 knobPosition();
    float radiusPixels();

    void ForceRelease();
    void SetKeyboardAxes(const Vec2& axes);
    const Vec2& keyboardAxes() const { return keyboard_; }

    bool OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool over) override;
    void OnPointerCancel(int pointerId) override;
    bool keepsDrag() const override { return true; }

protected:
    void OnDisable() override;

private:
    enum class Source { None, Pointer, Keyboard };
    void Begin(Source s);
    void End();
    void MoveTo(Vec2 v);
    void PointerReleased();
    Vec2 Shape(Vec2 raw) const;

    Source source_ = Source::None;
    Vec2 value_{0.0f};
    Vec2 keyboard_{0.0f};
    Vec2 pressCenter_{0.0f};
};

}  // namespace wk
