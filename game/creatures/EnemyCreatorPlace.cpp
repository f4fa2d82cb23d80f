// EnemyCreatorPlace: waking and provoking a hand-placed group.
#include "game/creatures/EnemyCreatorPlace.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"

namespace wk {
namespace {

// Wakes a group in two steps: Start activates the small creatures, and a later provocation makes
// each body dynamic before asking it to chase, since a kinematic body ignores forces. Empty
// references are skipped, and the player's call button is checked once, after all the small ones.
void ProvokeOne(Enemy* e, ZrPlayer* player) {
    if (!e) return;
    if (Rigidbody* rb = e->GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
    e->Provoked(player, false);
}

}  // namespace

void EnemyCreatorPlace::Start() {
    for (const Ref<Enemy>& e : smallEnemies)
        if (Enemy* enemy = e.get()) enemy->gameObject().SetActive(true);
}

void EnemyCreatorPlace::ProvokeSmallEnemies(ZrPlayer* player) {
    for (const Ref<Enemy>& e : smallEnemies) ProvokeOne(e.get(), player);
    if (player) player->CheckForEnablingCallButton();
}

void EnemyCreatorPlace::ProvokeBigEnemy(ZrPlayer* player) { ProvokeOne(bigEnemy.get(), player); }

}  // namespace wk
