// PlayerTemplates: the six player templates "<skin>/Player", one per species of the
// SpeciesCatalog. Each builds the player rig (controller, actions, bridge, body, collider,
// sensing volumes) with the species' tuning, and dresses its "Model" child with the
// procedural animal posed from the animator.
#pragma once

#include "engine/scene/Engine.h"
#include "game/content/SpeciesInfo.h"

namespace wk {

class CreatureRig;

class PlayerTemplates {
public:
    // Registers the six templates (again, if they were cleared).
    static void Register();
    // Builds one species' player tree; what the registered template runs.
    static GameObject* Build(Engine& engine, const SpeciesInfo& species);
    // Dresses `model` as the species' animal (scale, body and tattoo materials, the
    // procedural parts); the template's "Model" child and the menu's stage both use it,
    // so the animal on the menu is the one the player gets.
    static CreatureRig* DressModel(GameObject& model, const SpeciesInfo& species);
};

}  // namespace wk
