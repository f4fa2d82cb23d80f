// EnemyTuning: what a creature species sets in every creature of it — habitat and role,
// what it can do, its health, reward, bite and speed, and the heights its model takes.
// The species record (CreatureTemplate) and the Enemy component each carry it as a base,
// so the names stay the component's own (enemy->speed) and a creature
// takes its species' whole tuning in one assignment, never field by field.
//
// Nothing here has a number of its own: the values come from the data files
// (creatures/species.toml, the giants of bosses/ladder.toml).
#pragma once

#include "game/core/Constants.h"

namespace wk {

struct EnemyTuning {
    // Habitat and role.
    Constants::EnemyType type = Constants::EnemyType::kEnemyLand;
    Constants::ExtraType extra = Constants::ExtraType::kExtraNone;
    bool canAttack{};  // predator
    bool isSmall{};
    bool canFly{};
    bool canDrown{};
    bool onWaterOnly{};
    bool attackInAir{};
    bool canChangeModelPosOnDeath{};
    bool canChangeModelPosOnAttack{};

    // Balance.
    int maxHealth{};
    int rewardValue{};
    int damageValue{};
    int speed{};  // velocity = forward × speed × step time
    int smallColliderMultiplier{};

    // Model heights above the root (metres).
    float normalModelYPos{};
    float flyingModelYPos{};
    float deathModelYPos{};
    float attackModelYPos{};
    float placementYPosAdd{};

    // Ragdoll on death.
    bool enableRagdoll{};
    float ragdollEnableDelayMultiplier{};
};

}  // namespace wk
