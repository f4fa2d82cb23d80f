// EnemyActions: carries out what a creature's events ask for in the offline game —
// provocation, the bite and its repeats, the end of a bite, becoming safe again, damage
// and removal. It sits on the creature's object next to Enemy and is reached through
// EnemyOfflineController.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Enemy;
class ZrPlayer;

class EnemyActions : public Behaviour {
public:
    Ref<Enemy> enemy;

    void Provoked(ZrPlayer* player, bool isForced);
    void Attack();
    void EndAttack();
    void BecomeSafe();
    // True when the creature is dead afterwards (or was already).
    bool ApplyDamage(int damageToApply, bool canUpdateStats);
    bool Remove(bool isEaten);
    void RemoveForced();

protected:
    void Awake() override;

private:
    Enemy* Me();
};

}  // namespace wk
