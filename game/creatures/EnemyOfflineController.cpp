// EnemyOfflineController: the event relay of the offline game.
#include "game/creatures/EnemyOfflineController.h"

#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyActions.h"

namespace wk {

// Subscriptions made with Listen end with this relay.
void EnemyOfflineController::Awake() {
    // Connects the creature's events to the matching EnemyActions methods, once, when the object
    // wakes. References set beforehand are kept, and without an Enemy nothing is subscribed.
    if (!enemy) enemy = GetComponent<Enemy>();
    if (!enemyActions) enemyActions = GetComponent<EnemyActions>();
    Enemy* e = enemy.get();
    if (!e) return;
    // Reads the reference when an event fires, not now, so actions assigned later are still
    // reached and a missing one turns the event into a no-op.
    auto actions = [this] { return enemyActions.get(); };
    Listen(e->onProvoked, [actions](ZrPlayer* player, bool) {
        if (EnemyActions* a = actions()) a->Provoked(player, true);
    });
    Listen(e->onAttack, [actions] {
        if (EnemyActions* a = actions()) a->Attack();
    });
    Listen(e->onBecomeSafe, [actions] {
        if (EnemyActions* a = actions()) a->BecomeSafe();
    });
    Listen(e->onEndAttack, [actions] {
        if (EnemyActions* a = actions()) a->EndAttack();
    });
    Listen(e->onApplyDamage, [actions](int damage, int, bool& dead) {
        // The result goes back to the sender through `dead`, which keeps the sender's value when
        // there are no actions.
        if (EnemyActions* a = actions()) dead = a->ApplyDamage(damage, true);
    });
    Listen(e->onRemove, [actions](bool isEaten) {
        if (EnemyActions* a = actions()) a->Remove(isEaten);
    });
    Listen(e->onRemovedForced, [actions] {
        if (EnemyActions* a = actions()) a->RemoveForced();
    });
}

}  // namespace wk
