// EnemyAttackNotification: the group's one message.
#include "game/creatures/EnemyAttackNotification.h"

#include "game/session/GameController.h"

namespace wk {

// Hands the message to the session's controller on the first call; setting hasShownNotification
// beforehand keeps the group silent.
void EnemyAttackNotification::ShowNotification() {
    if (hasShownNotification) return;
    hasShownNotification = true;
    if (GameController* gc = GameController::SharedController()) gc->ShowAchNotification(message, 12);
}

}  // namespace wk
