// EnemyClanBoss: the leader role of an enemy clan that is part of the scene. It hides its
// clan's group and marker when the stored clan flag says the clan was beaten, and
// activates its task markers when killed. ClanGroup answers for the group object.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/creatures/EnemyExtension.h"

namespace wk {

class GameObject;
class Task;

class EnemyClanBoss : public EnemyExtension {
public:
    Ref<GameObject> myCompleteGroup;
    int enemyClanNumber = 0;
    std::vector<Ref<Task>> tasks;  // the task markers its fall reveals (none: no task)
    bool canPlayBossAttackSound = true;

    void CheckIfKilled();
    void Killed();
    void CheckForTask();
    void HideMiniMapItem();
    void ShowMiniMapItem();

    void OnEnemyPlaced(Enemy&) override { CheckIfKilled(); }
    void OnEnemyKilled(Enemy&) override { Killed(); }
};

class ClanGroup : public Behaviour {
public:
    // The clan number of the clan boss below; -1 without one.
    int GetClanNumber() const;
};

}  // namespace wk
