// FeetSmoke: the smoke and embers that rise from the paws while the animal stands on lava.
// One effect object under the player's effects holder; it emits while the burn lasts and
// lets its last puffs drift away when the animal steps off.
#pragma once

namespace wk {

class Engine;
class GameObject;

class FeetSmoke {
public:
    // Builds the (inactive) effect under `parent`: a ring of paws `footprint` metres across
    // the animal's centre, at ground level.
    static GameObject* Build(Engine& engine, GameObject& parent, int layer, float footprint);
    static void Start(GameObject* effect);
    static void Stop(GameObject* effect);
};

}  // namespace wk
