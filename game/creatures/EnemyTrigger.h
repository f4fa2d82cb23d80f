// EnemyTrigger: a sphere trigger volume of a hand-placed group; the player entering it
// provokes the group's small creatures or its big one, once.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/Constants.h"

namespace wk {

class EnemyCreatorPlace;

class EnemyTrigger : public Behaviour {
public:
    Ref<EnemyCreatorPlace> creatorPlace;
    Constants::EnemyTriggerType type = Constants::EnemyTriggerType::kEnemyTriggerSmall;
    bool hasFired = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wk
