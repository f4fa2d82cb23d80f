// EnemyClanBoss: the clan flag, the task and the marker.
#include "game/creatures/EnemyClanBoss.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/world/Task.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

// Keeps a clan's group and mini-map marker in step with the stored clan flag. Placement runs the
// check: a beaten clan loses its marker and its whole group, otherwise only the marker is enabled.
// A kill activates the task markers first, then hides the marker.
void EnemyClanBoss::CheckIfKilled() {
    if (Controller::IsEnemyClanKilled(enemyClanNumber)) {
        HideMiniMapItem();
        if (GameObject* group = myCompleteGroup.get()) group->SetActive(false);
    } else {
        ShowMiniMapItem();
    }
}

void EnemyClanBoss::Killed() {
    CheckForTask();
    HideMiniMapItem();
}

void EnemyClanBoss::CheckForTask() {
    for (const Ref<Task>& t : tasks)
        if (Task* marker = t.get()) marker->Activate();
}

void EnemyClanBoss::HideMiniMapItem() {
    if (auto* enemy = GetComponent<Enemy>()) enemy->HideMiniMapItem();
}

void EnemyClanBoss::ShowMiniMapItem() {
    if (auto* marker = GetComponent<MiniMapMarker>()) marker->SetEnabled(true);
}

int ClanGroup::GetClanNumber() const {
    const auto* boss = gameObject().GetComponentInChildren<EnemyClanBoss>(true);
    // The -1 for a group without a boss cannot be confused with 0, the default clan number.
    return boss ? boss->enemyClanNumber : -1;
}

}  // namespace wk
