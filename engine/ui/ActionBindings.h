// ActionBindings: named actions ("Jump", "Attack", "Map"...) bound to on-screen widgets,
// so a keyboard (or any other source) can work the same buttons a finger would. The game
// binds its HUD buttons by name; the window's key table triggers actions by name. A press
// through a binding obeys the widget's own rules: an inactive or non-interactable button
// does nothing, exactly as when touched.
//
// Bindings are process-wide and hold widgets weakly: a binding whose widget was destroyed
// (a scene reload) reads as unbound until the new scene binds the name again.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace wk {

class Selectable;

class ActionBindings {
public:
    // Binds `action` to `target`, replacing any earlier binding of that name.
    static void Bind(std::string action, Selectable* target);
    static void Unbind(std::string_view action);
    static void Clear();
    // The live widget bound to `action`, or nullptr.
    static Selectable* Target(std::string_view action);

    // Click the bound widget; true when it was there and interactable.
    static bool Trigger(std::string_view action);
    // Hold and let go (for held actions such as running); Release clicks, as a finger would.
    static bool Press(std::string_view action);
    static bool Release(std::string_view action);

    // Raised with the action's name when a press or trigger finds its widget bound but
    // hidden or not interactable, so the game can say why nothing happened.
    static Event<std::string>& onRefused();
};

}  // namespace wk
