// EnemyActions: provocation, the bite and its repeats, becoming safe, damage, removal.
#include "game/creatures/EnemyActions.h"

#include "engine/core/Time.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {
namespace {

using ES = Constants::EnemyState;

// Moves a creature between its states by writing straight into the Enemy beside it; the only thing
// kept here is the reference to that Enemy. Provoked sets it running, Attack sets it attacking and
// starts a repeating bite, and both EndAttack and BecomeSafe cancel that bite, the first to resume
// the chase and the second to go idle. ApplyDamage passes a creature with no health left to Die,
// and Remove accepts it only once its state is dead.
constexpr Vec4 kBarYellow{0.95f, 0.85f, 0.15f, 1.0f};
constexpr Vec4 kBarRed{0.9f, 0.15f, 0.1f, 1.0f};

}  // namespace

void EnemyActions::Awake() {
    if (!enemy) enemy = GetComponent<Enemy>();
}

// Looks the Enemy up on demand, so a call that arrives before Awake still finds it; callers must
// handle null.
Enemy* EnemyActions::Me() {
    if (!enemy) enemy = GetComponent<Enemy>();
    return enemy.get();
}

void EnemyActions::Provoked(ZrPlayer* player, bool isForced) {
    Enemy* e = Me();
    if (!e || !player) return;
    const bool idle = e->state == ES::kEnemyIdle;
    // An idle creature always reacts. One that is already running or attacking restarts only when
    // forced, and a dead or eaten one never does.
    if (!idle && !(isForced && e->state != ES::kEnemyDead && e->state != ES::kEnemyEaten)) return;

    // Counts only the step out of idle, so the forced call from EndAttack does not count the same
    // chase twice.
    if (idle) ++CreatureCensus::S().provoked;
    e->playerTransform = &player->gameObject();
    e->StopIdleMovement(false);
    e->EnableComponents(true, false);
    // A fully frozen body could not move. Only that exact setting is replaced, so other
    // constraints stay as they are.
    if (Rigidbody* rb = e->myRigidbody.get(); rb && rb->constraints() == RigidbodyConstraints::FreezeAll)
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    e->CalculateInitialDirection(player->transform());
    e->state = ES::kEnemyRunning;
    if (e->isOnWater && e->HasAnimatorParam(Enemy::kSwim))
        e->FireTrigger(Enemy::kSwim);
    else
        e->FireTrigger(Enemy::kRun);
    e->SetFlyingModelPos(false);
    e->ShowBossNotification();
    e->StopSpecialEffects();
}

void EnemyActions::Attack() {
    Enemy* e = Me();
    if (!e) return;
    ZrPlayer* player = e->Player();
    if (e->state != ES::kEnemyDead && e->state != ES::kEnemyAttacking && e->state != ES::kEnemyEaten && player &&
        player->CanTakeDamage()) {
        // Set before the bite is scheduled, so later calls during the same attack skip this block
        // and only turn the creature towards its target.
        e->state = ES::kEnemyAttacking;
        // It stands to bite: the run's momentum would carry it through the attack volume
        // and out again before the first bite lands.
        if (Rigidbody* rb = e->myRigidbody.get(); rb && !rb->isKinematic()) {
            const Vec3 v = rb->velocity();
            rb->SetVelocity({0.0f, v.y, 0.0f});
        }
        e->FireTrigger(Enemy::kAttack);
        if (e->attackInAir)
            e->SetFlyingModelPos(true);
        else
            e->SetGroundedModelPos(false, true);
        // Drops any earlier repeat, which would otherwise bite alongside the new one.
        e->CancelInvoke("DecreasePlayerHealth");
        e->CheckForPlayerRotation();
        // The bite lands at the end of each pass of the attack animation.
        const float period = e->GetAttackAnimLength();
        // The first delay equals the period: with a 1.5 second animation the bites fall at 1.5,
        // 3.0 and 4.5 seconds.
        e->InvokeRepeating("DecreasePlayerHealth", period, period, [e] { e->DecreasePlayerHealth(); });
    }
    if (GameObject* target = e->TargetObject()) {
        Vec3 d = math::Normalized(target->transform().position() - e->transform().position());
        d.y = 0.0f;
        e->targetDir = d;
        // Turns by a fraction of the remaining angle per call: a 0.02 second frame gives 0.04, or
        // 4 percent.
        const Vec3 forward = math::SlerpDirection(e->transform().forward(), e->targetDir, Time::deltaTime() * 2.0f);
        if (math::SqrMagnitude(math::Flat(forward)) > 1e-6f) e->transform().SetForward(forward);
    }
}

void EnemyActions::EndAttack() {
    Enemy* e = Me();
    if (!e || e->state != ES::kEnemyAttacking) return;
    e->CancelInvoke("DecreasePlayerHealth");
    // Must be forced, because the state is still attacking and an unforced request is refused.
    if (ZrPlayer* p = e->Player()) e->Provoked(p, true);
}

void EnemyActions::BecomeSafe() {
    Enemy* e = Me();
    // Keeps a dead or eaten creature from being put back to idle.
    if (!e || (e->state != ES::kEnemyAttacking && e->state != ES::kEnemyRunning)) return;
    e->isSafe = true;
    e->state = ES::kEnemyIdle;
    e->PlayIdleAnimation();
    e->StopLooking();
    e->playerTransform.reset();
    e->CancelInvoke("DecreasePlayerHealth");
}

bool EnemyActions::ApplyDamage(int damageToApply, bool canUpdateStats) {
    Enemy* e = Me();
    if (!e) return false;
    // Reports dead without touching health again, so Die and the stats run once per kill.
    if (e->state == ES::kEnemyDead || e->state == ES::kEnemyEaten) return true;
    e->health -= damageToApply;
    FloatingBar* bar = e->energyBar.get();
    if (bar) bar->SetValue(static_cast<float>(e->health), static_cast<float>(e->maxHealth));
    if (e->health <= 0) {
        if (canUpdateStats) e->UpdateStats();
        e->Die(true);
        return true;
    }
    // The cast truncates: 61 of 200 is 30.5, becomes 30 and turns the bar yellow, while 21 of 200
    // becomes 10 and turns it red.
    const int percent = static_cast<int>(static_cast<float>(e->health) / static_cast<float>(e->maxHealth) * 100.0f);
    if (bar) {
        if (percent <= 10) {
            if (bar->color != kBarRed) bar->color = kBarRed;
        } else if (percent <= 30) {
            if (bar->color != kBarYellow) bar->color = kBarYellow;
        }
    }
    return false;
}

bool EnemyActions::Remove(bool isEaten) {
    Enemy* e = Me();
    if (!e || e->state != ES::kEnemyDead) return false;
    ++CreatureCensus::S().removed;
    if (SessionPort* gc = SessionPort::Current()) gc->ReduceEnemies(e);
    if (isEaten) {
        e->isEaten = true;
        if (e->isPlaced) ++CreatureCensus::S().eaten;  // not a creature that never found ground
        e->gameObject().SetActive(false);
        e->state = ES::kEnemyEaten;
        // Raised last, so listeners find the creature inactive and already marked eaten.
        e->onRemoveFromScene.Raise(e);
    }
    return true;
}

// Unlike Remove, this takes a creature in any state and does not call ReduceEnemies.
void EnemyActions::RemoveForced() {
    Enemy* e = Me();
    if (!e) return;
    e->isEaten = true;
    ++CreatureCensus::S().drowned;
    e->gameObject().SetActive(false);
    e->state = ES::kEnemyEaten;
    e->onRemoveFromScene.Raise(e);
}

}  // namespace wk
