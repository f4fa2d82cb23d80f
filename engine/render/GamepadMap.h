// GamepadMap: the one table from gamepad buttons to the game's named actions, and the left
// stick to the on-screen joystick. The window reads pads through SDL's game-controller API
// (which names buttons by position, as on an Xbox pad) and works the buttons bound to these
// actions (ActionBindings), exactly as keys and fingers do; B is the back key.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class PadNavigator;

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    None
};

struct PadAction {
    PadButton button;
    std::string_view action;
};

class GamepadMap {
public:
    // The action that stands for the back key; the window turns it into Esc.
    static constexpr std::string_view kBack = "Back";
    // Stick deflections below this fraction of full travel count as centred.
    static constexpr float kDeadZone = 0.25f;

    static const std::vector<PadAction>& Actions();
    static std::string_view ActionFor(PadButton button);
    // Left stick as SDL reports it (x right, y down, each -1..1) to joystick axes (x right,
    // y up), with a radial dead zone and the live range rescaled to 0..1; length at most 1.
    static Vec2 StickAxes(float x, float y);
    // A button event: presses or releases the widget bound to its action (a release after a
    // press clicks it); B feeds the back key. True when the button has an action.
    static bool Dispatch(PadButton button, bool down);
    // On screens the pad navigates (PadNavigator::Active), the D-pad moves the focus and A
    // presses the focused widget; true when the navigator took the button, and then it is
    // not dispatched as an action too. B, Start and Back keep their meaning everywhere.
    static bool Navigate(PadNavigator& navigator, PadButton button, bool down);
};

}  // namespace wk
