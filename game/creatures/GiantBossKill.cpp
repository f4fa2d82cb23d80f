// GiantBossKill: a ladder boss's death, recorded once.
#include "game/creatures/GiantBossKill.h"

#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/OfflineBossItem.h"
#include "game/core/SessionPort.h"

namespace wk {

void GiantBossKill::Init() {
    if (auto* enemy = GetComponent<Enemy>())
        deathConnection_ = enemy->onDeath.Subscribe([this](Enemy* e) { OnDeath(e); });
    if (OfflineBossItem::IsBossKilled(bossType, isSuper)) gameObject().SetActive(false);
}

void GiantBossKill::OnDisable() { deathConnection_.Disconnect(); }

void GiantBossKill::OnDestroy() { OnKilledGiant.Clear(); }

void GiantBossKill::OnDeath(Enemy* /*enemy*/) {
    // A body dies once; the record must not be written or announced again.
    deathConnection_.Disconnect();
    OfflineBossItem::KillBoss(bossType, isSuper);
    if (SessionPort* gc = SessionPort::Current()) gc->ShowAchNotification(DefeatedText(), kDefeatedBlinks);
    OnKilledGiant.Raise(this);
}

}  // namespace wk
