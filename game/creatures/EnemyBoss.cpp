// EnemyBoss: stored flags, the roar, the task and the marker.
#include "game/creatures/EnemyBoss.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/world/Task.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

// Ties a boss to its stored kill flag. On placement the flag, looked up by category and type,
// decides whether the whole group is switched off or the map marker is shown. A later kill
// activates the task markers and hides the map marker, but leaves the group active. Provocation
// plays the roar, limited by a flag that a delayed call sets again.
void EnemyBoss::CheckIfKilled() {
    const bool killed = bossCategory == Constants::BossCategory::kBossSuper ? Controller::IsSuperBossKilled(bossType)
                                                                            : Controller::IsBossKilled(bossType);
    if (killed)
        HideMeAndUnlockDependentItems();
    else
        ShowMiniMapItem();
}

void EnemyBoss::HideMeAndUnlockDependentItems() {
    HideMiniMapItem();
    if (GameObject* group = myCompleteGroup.get()) group->SetActive(false);
}

void EnemyBoss::Killed() {
    CheckForTask();
    HideMiniMapItem();
}

void EnemyBoss::CheckForTask() {
    for (const Ref<Task>& t : tasks)
        if (Task* marker = t.get()) marker->Activate();
}

void EnemyBoss::HideMiniMapItem() {
    if (auto* enemy = GetComponent<Enemy>()) enemy->HideMiniMapItem();
}

void EnemyBoss::ShowMiniMapItem() {
    if (auto* marker = GetComponent<MiniMapMarker>()) marker->SetEnabled(true);
}

void EnemyBoss::PlayBossAttackSound() {
    if (!canPlayBossAttackSound) return;
    // Cleared before playing, so chases that start within the next kRoarRearm seconds stay silent.
    canPlayBossAttackSound = false;
    if (AudioSource* roar = bossAttackSource.get()) {
        // Read at each roar, so a changed effects volume applies from the next one.
        roar->SetVolume(Controller::GetSFXValue());
        roar->Play();
    }
    ++roars_;
    Invoke("RearmRoar", kRoarRearm, [this] { canPlayBossAttackSound = true; });
}

Constants::BossCategory BossGroup::GetCategory() const {
    const auto* boss = gameObject().GetComponentInChildren<EnemyBoss>(true);
    // A group with no boss below it answers kBossNormal.
    return boss ? boss->bossCategory : Constants::BossCategory::kBossNormal;
}

Constants::EnemyBossType BossGroup::GetBossType() const {
    const auto* boss = gameObject().GetComponentInChildren<EnemyBoss>(true);
    return boss ? boss->bossType : Constants::EnemyBossType::kBossNone;
}

}  // namespace wk
