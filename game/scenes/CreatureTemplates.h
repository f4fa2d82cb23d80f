// CreatureTemplates: the creature templates "Creatures/<Name>", one per species of the
// roster (data/creatures/species.toml). Each builds a fresh creature: the root with the
// Enemy component, its rigid body, box collider, health bar, idle patrol and eat
// transform, and the child "Model" with the creature animator and the generated body.
// Also registers each species' synthesized bite and death sounds.
#pragma once

#include <memory>

namespace wk {

class AnimatorController;
class Engine;
class GameObject;
struct CreatureTemplate;

class CreatureTemplates {
public:
    // Registers every roster species (once per path; the roster is read from GameData).
    static void Register();
    static GameObject* Build(Engine& engine, const CreatureTemplate& species);
    // Idle, Run, Swim, Attack and Dead with the species' lengths, entered by the
    // triggers of the same names.
    static std::shared_ptr<AnimatorController> BuildAnimatorController(const CreatureTemplate& species);
};

}  // namespace wk
