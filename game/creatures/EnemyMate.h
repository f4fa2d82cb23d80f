// EnemyMate: what a creature asks of a family member it was set to fight instead of the
// player (Enemy::Init's mate). The family member component derives from it.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class EnemyMate : public Behaviour {
public:
    // Whether the member may still be bitten (unlocked and alive).
    virtual bool CanBeAttacked() const = 0;
    // One bite of the creature.
    virtual void ApplyDamage() = 0;
};

}  // namespace wk
