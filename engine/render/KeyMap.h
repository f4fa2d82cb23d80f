// KeyMap: the one table from keyboard keys to the game's named actions, and the
// movement keys to joystick axes. The window looks keys up here and works the buttons
// bound to those actions (ActionBindings); the game never sees keys for these.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace wk {

struct KeyAction {
    Key key;
    std::string_view action;
};

struct KeyAxis {
    Key key;
    Vec2 direction;  // x right, y up
};

class KeyMap {
public:
    static const std::vector<KeyAction>& Actions();
    static const std::vector<KeyAxis>& Axes();
    // The action of a key, or empty.
    static std::string_view ActionFor(Key key);
    // The stick vector from the movement keys held (length at most 1).
    static Vec2 MoveAxes(const std::function<bool(Key)>& held);
    // A key event: presses or releases the widget bound to the key's action (a release
    // after a press clicks it). True when the key has an action.
    static bool Dispatch(Key key, bool down);
};

}  // namespace wk
