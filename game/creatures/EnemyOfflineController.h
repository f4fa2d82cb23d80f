// EnemyOfflineController: the offline game's relay from a creature's events to its
// EnemyActions. Provocations always arrive forced; the attacker id of damage is not used.
// Without this relay (the online mode) a creature's events go unanswered.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Enemy;
class EnemyActions;

class EnemyOfflineController : public Behaviour {
public:
    Ref<Enemy> enemy;
    Ref<EnemyActions> enemyActions;

protected:
    void Awake() override;
};

}  // namespace wk
