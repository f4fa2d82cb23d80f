// EnemyTrigger: one use of a group's trigger volume.
#include "game/creatures/EnemyTrigger.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/creatures/EnemyCreatorPlace.h"
#include "game/player/ZrPlayer.h"

namespace wk {

// The first collider tagged Player with a ZrPlayer above it provokes the group, and the collider
// is then switched off.
void EnemyTrigger::OnTriggerEnter(Collider& other) {
    if (hasFired || !other.gameObject().CompareTag("Player")) return;
    ZrPlayer* player = other.gameObject().GetComponentInParent<ZrPlayer>();
    EnemyCreatorPlace* place = creatorPlace.get();
    if (!player || !place) return;
    // Set only once both player and group are found, so an entry lacking either leaves the trigger
    // unused.
    hasFired = true;
    if (type == Constants::EnemyTriggerType::kEnemyTriggerBig)
        place->ProvokeBigEnemy(player);
    else
        place->ProvokeSmallEnemies(player);
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(false);
}

}  // namespace wk
