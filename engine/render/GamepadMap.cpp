/*
 * Turns gamepad input into game input: button events become named actions, the Escape key or focus
 * moves, and stick deflection becomes a joystick vector. Dispatch looks a button up in the one
 * constant table through ActionFor, while Navigate bypasses that table and asks the navigator
 * directly.
 */
#include "engine/render/GamepadMap.h"

#include "engine/input/Input.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/PadNavigator.h"

namespace wk {

const std::vector<PadAction>& GamepadMap::Actions() {
    static const std::vector<PadAction> table = {
        {PadButton::A, "Jump"},   {PadButton::X, "Attack"},           {PadButton::RightShoulder, "DoubleRun"},
        {PadButton::Y, "Eat"},    {PadButton::LeftShoulder, "Drink"}, {PadButton::DpadUp, "Howl"},
        {PadButton::Back, "Map"}, {PadButton::Start, "Menu"},         {PadButton::B, kBack},
    };
    return table;
}

std::string_view GamepadMap::ActionFor(PadButton button) {
    for (const PadAction& a : Actions())
        if (a.button == button) return a.action;
    return {};
}

Vec2 GamepadMap::StickAxes(float x, float y) {
    Vec2 v{x, -y};
    const float len = glm::length(v);
    // Written as a negation so that a NaN length also counts as centred; it keeps the division
    // below away from zero too.
    if (!(len > kDeadZone)) return Vec2{0.0f};
    // With the 0.25 dead zone, 0.625 of travel gives (0.625 - 0.25) / 0.75 = 0.5; a diagonal (1,
    // 1), about 1.41 long, is capped at 1.
    const float scaled = std::min((len - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return v / len * scaled;
}

bool GamepadMap::Dispatch(PadButton button, bool down) {
    const std::string_view action = ActionFor(button);
    if (action.empty()) return false;
    if (action == kBack) {
        Input::FeedKey(Key::Escape, down);
        return true;
    }
    if (down)
        ActionBindings::Press(action);
    else
        ActionBindings::Release(action);
    return true;
}

bool GamepadMap::Navigate(PadNavigator& navigator, PadButton button, bool down) {
    using D = PadNavigator::Direction;
    switch (button) {
        case PadButton::A: return navigator.Submit(down);
        // A release moves nothing, but an active navigator still claims it.
        case PadButton::DpadUp: return down ? navigator.Move(D::Up) : navigator.Active();
        case PadButton::DpadDown: return down ? navigator.Move(D::Down) : navigator.Active();
        case PadButton::DpadLeft: return down ? navigator.Move(D::Left) : navigator.Active();
        case PadButton::DpadRight: return down ? navigator.Move(D::Right) : navigator.Active();
        default: return false;
    }
}

}  // namespace wk
