// EnemyBoss: the boss role of a creature. A boss shows the "The Boss is After You!" alert
// when it first goes after the player and roars its attack; it keeps its map marker while
// it lives. A boss that is part of the scene hides itself and its whole group when its
// stored flag says it was beaten, and activates its task markers when killed. BossGroup
// answers for the group object.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/core/Constants.h"
#include "game/creatures/EnemyExtension.h"

namespace wk {

class AudioSource;
class GameObject;
class Task;

class EnemyBoss : public EnemyExtension {
public:
    static constexpr float kRoarRearm = 12.0f;  // seconds before another chase roars again

    Ref<GameObject> myCompleteGroup;
    Constants::BossCategory bossCategory = Constants::BossCategory::kBossNormal;
    Constants::EnemyBossType bossType = Constants::EnemyBossType::kBossNone;
    std::vector<Ref<Task>> tasks;  // the task markers its fall reveals (none: no task)
    bool canPlayBossAttackSound = true;
    Ref<AudioSource> bossAttackSource;  // the roar

    void CheckIfKilled();
    void Killed();
    void CheckForTask();
    void HideMeAndUnlockDependentItems();
    void HideMiniMapItem();
    void ShowMiniMapItem();
    // Roars when allowed; the next chase may roar again after kRoarRearm seconds.
    void PlayBossAttackSound();
    int RoarCount() const { return roars_; }

    void OnEnemyPlaced(Enemy&) override { CheckIfKilled(); }
    void OnEnemyProvoked(Enemy&) override { PlayBossAttackSound(); }
    void OnEnemyKilled(Enemy&) override { Killed(); }
    bool IsBoss() const override { return true; }

private:
    int roars_ = 0;
};

// On a boss's group object: the category and type of the boss below it.
class BossGroup : public Behaviour {
public:
    Constants::BossCategory GetCategory() const;
    Constants::EnemyBossType GetBossType() const;
};

}  // namespace wk
