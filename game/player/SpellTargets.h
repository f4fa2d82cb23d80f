// SpellTargets: what a spell may hit: a creature's collider (the creature component sits
// on the collider's object or above it).
#pragma once

namespace wk {

class GameObject;

namespace SpellTargets {

bool IsCreature(const GameObject& object);

}  // namespace SpellTargets
}  // namespace wk
