// EnemyAttackNotification: the group's one message.
#include "game/creatures/EnemyAttackNotification.h"

#include "game/core/SessionPort.h"

namespace wk {

void EnemyAttackNotification::ShowNotification() {
    if (hasShownNotification) return;
    hasShownNotification = true;
    if (SessionPort* gc = SessionPort::Current()) gc->ShowAchNotification(message, 12);
}

}  // namespace wk
