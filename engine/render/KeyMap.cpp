// KeyMap: keys → actions and movement axes.
#include "engine/render/KeyMap.h"

#include "engine/ui/ActionBindings.h"

namespace wk {

// The first entry for a key wins in ActionFor, so a second entry for the same key would have no
// effect.
const std::vector<KeyAction>& KeyMap::Actions() {
    static const std::vector<KeyAction> table = {
        {Key::Space, "Jump"}, {Key::J, "Attack"}, {Key::Shift, "DoubleRun"}, {Key::E, "Eat"},
        {Key::F, "Drink"},    {Key::Q, "Howl"},   {Key::M, "Map"},           {Key::Escape, "Back"},
    };
    return table;
}

const std::vector<KeyAxis>& KeyMap::Axes() {
    static const std::vector<KeyAxis> table = {
        {Key::W, {0, 1}},  {Key::Up, {0, 1}},    {Key::S, {0, -1}}, {Key::Down, {0, -1}},
        {Key::A, {-1, 0}}, {Key::Left, {-1, 0}}, {Key::D, {1, 0}},  {Key::Right, {1, 0}},
    };
    return table;
}

// The returned view points at a string literal in the table, so callers may keep it.
std::string_view KeyMap::ActionFor(Key key) {
    for (const KeyAction& a : Actions())
        if (a.key == key) return a.action;
    return {};
}

Vec2 KeyMap::MoveAxes(const std::function<bool(Key)>& held) {
    Vec2 v(0.0f);
    Vec2 seen[2] = {Vec2(0.0f), Vec2(0.0f)};  // an axis counts once even with WASD and arrows both held
    for (const KeyAxis& a : Axes()) {
        if (!held(a.key)) continue;
        const int axis = a.direction.x != 0.0f ? 0 : 1;
        const float s = a.direction[axis];
        if (s > 0)
            seen[axis].x = 1.0f;
        else
            seen[axis].y = 1.0f;
    }
    v.x = seen[0].x - seen[0].y;
    v.y = seen[1].x - seen[1].y;
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

bool KeyMap::Dispatch(Key key, bool down) {
    const std::string_view action = ActionFor(key);
    if (action.empty()) return false;
    if (down)
        ActionBindings::Press(action);
    else
        ActionBindings::Release(action);
    return true;
}

}  // namespace wk
