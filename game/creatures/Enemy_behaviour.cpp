// Enemy: behaviour — noticing the player, the chase, prey's curving flight, the bite's
// repeats, escaping, water creatures turning back at the shore, flying heights, slope
// alignment, the idle patrol, running away and stopping. All of it is local steering
// on the rigid body; EnemyStuckRule frees a creature that gets nowhere.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyAttackNotification.h"
#include "game/creatures/EnemyExtension.h"
#include "game/creatures/EnemyMate.h"
#include "game/creatures/EnemyStuckRule.h"
#include "game/creatures/PhysicalIdleMovement.h"
#include "game/creatures/PlayerSensingVolume.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {
namespace {

using ES = Constants::EnemyState;

// Moves a creature through its states by local steering. Trigger contacts and the bite's repeats
// raise events such as onProvoked and onBecomeSafe, while collisions and RunAway change the state
// directly. Each physics step reads that state, picks targetDir, lets the stuck rule bend it, then
// turns the body and sets its velocity. The per-frame update handles what is seen: it eases the
// model toward targetModelYPos and tilts the body to the slope. The state, targetDir and
// shouldStop tie these parts together, so a change to one of them takes effect on the next step.
void Face(Transform& t, const Vec3& forward) {
    if (math::SqrMagnitude(forward) < 1e-8f) return;
    // Keep the creature upright: the slope tilt is the per-frame alignment's job.
    const Vec3 up = t.up();
    t.SetRotation(math::LookRotation(forward, math::SqrMagnitude(up) > 0.5f ? up : math::kUp));
}

bool IsGround(const GameObject* o) { return o && (o->CompareTag("Terrain") || o->CompareTag("Water")); }

}  // namespace

// ---- Noticing the player ---------------------------------------------------------------

void Enemy::OnTriggerStay(Collider& other) {
    GameObject& o = other.gameObject();
    // The player's attack volume touching a chasing predator: a bite.
    if ((state == ES::kEnemyRunning || state == ES::kEnemyAttacking) && canAttack &&
        o.CompareTag("AttackCheckCollider")) {
        GameObject* p = playerTransform.get();
        Transform* parent = o.transform().parent();
        // The volume counts only if its parent is exactly where the target player is, which ties
        // the touch to this creature's own target.
        if (p && parent && parent->position() == p->transform().position()) onAttack.Raise();
    }
    CheckForNearbyPlayers(other);
}

void Enemy::CheckForNearbyPlayers(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag(PlayerSensingVolume::kTag)) return;
    auto* volume = o.GetComponent<PlayerSensingVolume>();
    ZrPlayer* player = volume ? volume->target.get() : nullptr;
    // The sensing volume's own target comes first; the search up the parents covers a volume that
    // has none set.
    if (!player) player = o.GetComponentInParent<ZrPlayer>();
    if (!player || player->state == Constants::PlayerState::kPlayerDead || extra == ExtraType::kExtraMate) return;
    // Only an idle creature is provoked here. This runs for as long as the volumes overlap, so
    // without the state test a chase would be started again and again.
    if (state == ES::kEnemyIdle && (!isColliderTriggerEnemy || canColliderTriggerEnemyBeAttacked) &&
        player->isCameraRotationComplete) {
        Provoked(player, false);
        player->CheckForEnablingCallButton();
    }
    // Reached for any living player in range, even when the conditions above did not provoke the
    // creature.
    isSafe = false;
}

void Enemy::OnTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag(PlayerSensingVolume::kTag)) {
        // A hand-placed creature only stops holding the player's look when the player leaves; a
        // pooled one reports that it is safe, which can end the chase.
        if (isColliderTriggerEnemy)
            StopLooking();
        else
            onBecomeSafe.Raise();
    } else if (o.CompareTag("AttackCheckCollider")) {
        GameObject* p = playerTransform.get();
        Transform* parent = o.transform().parent();
        // With no target left, any attack volume that leaves ends the attack, so the creature
        // cannot stay in it for a player who is gone.
        if (!p || (parent && parent->position() == p->transform().position())) onEndAttack.Raise();
    }
}

void Enemy::Provoked(ZrPlayer* player, bool isForced) {
    if (onProvoked.Empty() || state == ES::kEnemyDead) return;
    onProvoked.Raise(player, isForced);
}

void Enemy::CalculateInitialDirection(Transform& targetTransform) {
    // A predator keeps its heading and turns onto the player in the chase; prey runs the
    // way the player faces, away from it.
    targetDir = canAttack ? transform().forward() : targetTransform.forward();
}

void Enemy::ShowBossNotification() {
    if (Transform* parent = transform().parent())
        if (auto* note = parent->gameObject().GetComponent<EnemyAttackNotification>()) note->ShowNotification();
    for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>()) {
        if (!e->IsBoss()) continue;
        // The flag holds the announcement back on later provocations, since this method can run
        // again for the same creature.
        if (!hasShownBossNotification) {
            if (SessionPort* gc = SessionPort::Current()) gc->ShowAchNotification(kBossAfterYouText, 16);
            hasShownBossNotification = true;
        }
    }
    // A separate pass, because every extension is told of the provocation, not just the boss
    // roles.
    for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>()) e->OnEnemyProvoked(*this);
}

void Enemy::StopSpecialEffects() {}

// ---- The bite's repeats -----------------------------------------------------------------

void Enemy::DecreasePlayerHealth() {
    // A mate replaces the player as the victim: this branch returns before any player code, so the
    // player takes no damage from this creature meanwhile.
    if (EnemyMate* mate = playerMate.get()) {
        if (state == ES::kEnemyDead) return;
        // Three outcomes: in the attack state the mate is bitten, out of it a mate that can still
        // be bitten is chased again, and one that cannot makes the creature safe.
        if (state == ES::kEnemyAttacking && mate->CanBeAttacked()) {
            mate->ApplyDamage();
            CheckForPlayerRotation();
        } else if (mate->CanBeAttacked()) {
            if (!shouldStop)
                if (ZrPlayer* p = Player()) Provoked(p, true);
        } else {
            onBecomeSafe.Raise();
        }
        return;
    }
    ZrPlayer* player = Player();
    if (!player) {
        if (state != ES::kEnemyDead) onBecomeSafe.Raise();
        return;
    }
    if (state == ES::kEnemyDead) return;
    if (state == ES::kEnemyAttacking && player->CanTakeDamage()) {
        if (AudioSource* s = attackSource.get()) s->Play();
        // Each repeat costs half of damageValue, so 20 takes 10 per bite.
        player->ApplyDamage(damageValue / 2, false, true);
        CheckForPlayerRotation();
    } else if (player->CanTakeDamage()) {
        if (!shouldStop) Provoked(player, true);
    } else {
        onBecomeSafe.Raise();
    }
}

void Enemy::CheckForPlayerRotation() {
    if (playerMate) return;
    if (ZrPlayer* p = Player()) p->MakeLookAt(this);
}

void Enemy::StopLooking() {
    if (playerMate) return;
    if (ZrPlayer* p = Player()) p->StopLookAt(this);
}

float Enemy::PlayAttackAnim() {
    FireTrigger(kAttack);
    return GetAttackAnimLength();
}

// The attack animation's length: the bite was just triggered, so the animator may not
// have entered its attack state yet; without one, the state it plays now.
float Enemy::GetAttackAnimLength() const {
    Animator* a = myAnimator.get();
    float length = a ? a->currentStateLength() : 0.0f;
    if (a && a->controller())
        if (const int s = a->controller()->FindState(kAttack); s >= 0) length = a->controller()->state(s).length;
    // A zero period would repeat the bite every frame.
    return length > 0.05f ? length : 1.0f;
}

// ---- Steering ---------------------------------------------------------------------------

bool Enemy::isPlayerOnLeft() const {
    GameObject* target = TargetObject();
    if (!target) return false;
    // In the creature's local space x grows to its right, so a negative x means the player is on
    // its left.
    return transform().InverseTransformPoint(target->transform().position()).x < 0.0f;
}

void Enemy::CalculateMoveDirection() {
    GameObject* target = TargetObject();
    // Without a target this is zero, so the test below fails and the old targetDir is kept.
    const Vec3 away = target ? math::Normalized(transform().position() - target->transform().position()) : Vec3(0.0f);
    const Vec3 local = transform().InverseTransformDirection(transform().forward());
    if (std::abs(away.y) > 0.02f) {
        // The creature's own forward is (0, 0, 1) in local space, so a player on the left gives
        // (0.4, 0, 1), about 22 degrees to the right. Applied anew each step, this bends the
        // flight into a curve away from the player's side.
        const float side = isPlayerOnLeft() ? 0.4f : -0.4f;
        targetDir = transform().TransformDirection(Vec3(side, local.y, local.z));
    }
}

void Enemy::FixedUpdate() { DoPhysics(Time::fixedDeltaTime()); }

void Enemy::DoPhysics(float fdt) {
    Rigidbody* rb = myRigidbody.get();
    // A forced turn takes the whole step and comes before the isControllable test, so the creature
    // turns on the spot and gets no new velocity until it is done.
    if (state == ES::kEnemeyChangingForcedDirection) {
        const Vec3 forward = math::SlerpDirection(transform().forward(), targetForcedDir, fdt * 10.0f);
        Face(transform(), forward);
        // Between unit vectors a distance of 0.1 is roughly 6 degrees; from there normal running
        // takes over.
        if (math::Distance(transform().forward(), targetForcedDir) < 0.1f) state = ES::kEnemyRunning;
        return;
    }
    if (!isControllable) return;
    if (state != ES::kEnemyRunning && state != ES::kEnemyRunAway) {
        // Clears the stuck clocks, so time spent standing does not count as failed movement once
        // the creature runs.
        EnemyStuckRule::Idle(*this);
        return;
    }
    if (state == ES::kEnemyRunning) {
        if (canAttack) {
            if (GameObject* target = TargetObject())
                targetDir = math::Normalized(target->transform().position() - transform().position());
            // Height is dropped so that a target above or below does not tilt the chase.
            targetDir.y = 0.0f;
        } else {
            CalculateMoveDirection();
        }
        if (shouldStop) {
            if (rb && !rb->isKinematic()) {
                const Vec3 v = rb->velocity();
                // Brakes the horizontal part only; keeping v.y lets gravity go on working. The
                // return below also skips the stuck rule, as standing here is intended.
                rb->SetVelocity(math::Lerp(v, Vec3(0.0f, v.y, 0.0f), fdt * 10.0f));
            }
            const char* pose = canAttack ? kAttack : kIdle;
            // Without this test the trigger would fire on every physics step and keep restarting
            // the pose.
            if (!AnimatorIn(pose)) FireTrigger(pose);
            return;
        }
    }
    // The stuck rule may bend the heading round an obstacle.
    const Vec3 heading = EnemyStuckRule::Steer(*this, targetDir, fdt);
    const bool detour = heading != targetDir;
    // A detour turns three times as fast: with a step of 0.02 s it covers 0.12 of the remaining
    // turn instead of 0.04.
    const Vec3 forward = math::SlerpDirection(transform().forward(), heading, fdt * (detour ? 6.0f : 2.0f));
    Face(transform(), math::Flat(forward));
    if (rb && !rb->isKinematic()) {
        const Vec3 f = transform().forward();
        // The velocity is speed times the step length, so a speed of 400 at 0.02 s moves the body
        // at 8 units per second. Changing the physics step changes how fast creatures run.
        const float s = static_cast<float>(speed) * fdt;
        rb->SetVelocity({f.x * s, rb->velocity().y, f.z * s});
    }
    // Comes after the velocity is set, because it tests the progress of a creature that was told
    // to move.
    EnemyStuckRule::Track(*this, fdt);
}

void Enemy::Update() {
    const float dt = Time::deltaTime();
    Transform* modelTransform = model ? &model->transform() : nullptr;
    const bool moving = state == ES::kEnemyRunning || state == ES::kEnemyChangingDirection ||
                        state == ES::kEnemyAttacking || state == ES::kEnemyRunAway;
    const bool easeModel =
        (moving && isControllable && canFly) || (state == ES::kEnemyDead && (canFly || canChangeModelPosOnDeath));
    // A model that is the creature's own object is left alone, or easing its height would move the
    // whole body.
    if (easeModel && modelTransform && modelTransform != &transform()) {
        Vec3 p = modelTransform->localPosition();
        p.y = math::Lerp(p.y, targetModelYPos, dt * 2.0f);
        modelTransform->SetLocalPosition(p);
    }
    if (moving && isControllable && state != ES::kEnemyAttacking) {
        SessionPort* gc = SessionPort::Current();
        if (gc && gc->CanInteract()) AdjustRotation(dt);
    }
    EnemyStuckRule::CheckFallen(*this, dt);
}

void Enemy::AdjustRotation(float dt) {
    BoxCollider* box = boxCollider();
    if (!box) return;
    const Bounds b = box->bounds();
    // extents.y is half the box height. A box 2 high casts 5 down from its centre, 4 past its
    // underside; small creatures get twice the factor, as their boxes give so little length.
    const float length = (isSmall ? 10.0f : 5.0f) * b.extents.y;
    RaycastHit hit;
    // The ray starts inside the creature's box, so its own layer is masked out.
    const LayerMask mask = ~(Layers::Bit(gameObject().layer()));
    if (!Physics::Raycast(b.center, Vec3(0.0f, -1.0f, 0.0f), hit, length, mask)) return;
    GameObject* other = hit.collider ? &hit.collider->gameObject() : nullptr;
    if (IsGround(other)) {
        const Quat current = transform().rotation();
        // Turns the current up axis onto the surface normal by the shortest rotation, which leaves
        // the heading largely as it was.
        const Quat target = math::FromToRotation(transform().up(), hit.normal) * current;
        transform().SetRotation(math::Slerp(current, target, dt * 10.0f));
    } else {
        // On a rock, a prop or anything else that is not ground, pitch and roll are cleared and
        // only the yaw is kept.
        transform().SetLocalEulerAngles({0.0f, transform().localEulerAngles().y, 0.0f});
    }
}

void Enemy::FreezeAllConstraints() {
    if (Rigidbody* rb = myRigidbody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
}

// ---- Model heights ----------------------------------------------------------------------

void Enemy::SetFlyingModelPos(bool halfFlying) {
    if (!canFly || !model) return;
    targetModelYPos = halfFlying ? flyingModelYPos * 0.5f : flyingModelYPos;
}

void Enemy::SetGroundedModelPos(bool isDeath, bool isAttacking) {
    if (!model) return;
    // For flyers and models with a death height the attack flag has no effect; the attack height
    // applies only to the remaining creatures.
    if (canFly || canChangeModelPosOnDeath)
        targetModelYPos = isDeath ? deathModelYPos : normalModelYPos;
    else if (canChangeModelPosOnAttack)
        targetModelYPos = isAttacking ? attackModelYPos : normalModelYPos;
}

void Enemy::PlayIdleAnimation() {
    // Callers may use this in any state: a creature that is running, attacking or dead keeps its
    // animation.
    if (state != ES::kEnemyFree && state != ES::kEnemyIdle) return;
    FireTrigger(kIdle);
    SetGroundedModelPos(false, false);
}

// ---- Water ------------------------------------------------------------------------------

void Enemy::OnCollisionEnter(const Collision& collision) {
    GameObject* o = collision.gameObject;
    if (!o) return;
    if (o->CompareTag("BoundaryCollider")) {
        ++CreatureCensus::S().lost;
        Die(false);
        Remove(false);
        return;
    }
    if (o->CompareTag("Water")) {
        isOnWater = true;
        if (HasAnimatorParam(kSwim) && state == ES::kEnemyRunning && !AnimatorIn(kSwim)) FireTrigger(kSwim);
    }
    // A killed flyer is still in the air, so its body is frozen only once it touches ground or
    // water.
    if (canFly && state == ES::kEnemyDead && IsGround(o)) FreezeAllConstraints();
}

void Enemy::OnCollisionExit(const Collision& collision) {
    GameObject* o = collision.gameObject;
    if (!o || !o->CompareTag("Water")) return;
    if (onWaterOnly && state != ES::kEnemeyChangingForcedDirection && state != ES::kEnemyDead &&
        state != ES::kEnemyEaten) {
        // Straight back the way it came. DoPhysics makes the turn and then returns the creature to
        // running; the state test above keeps a second exit from reversing it again midway.
        targetForcedDir = -transform().forward();
        state = ES::kEnemeyChangingForcedDirection;
    }
    isOnWater = false;
    if (HasAnimatorParam(kSwim) && state == ES::kEnemyRunning && !AnimatorIn(kRun)) FireTrigger(kRun);
}

// ---- Patrol, running away, stopping ------------------------------------------------------

void Enemy::SetupIdleMovement() {
    auto* patrol = GetComponent<PhysicalIdleMovement>();
    if (!patrol) return;
    FireTrigger(kRun);
    // Here the height is set at once, since Update eases it only in its moving states and after
    // death.
    if (canFly && model && model.get() != &gameObject()) {
        Vec3 p = model->transform().localPosition();
        model->transform().SetLocalPosition({p.x, flyingModelYPos, p.z});
    }
    patrol->InitMovement(speed);
}

void Enemy::StopIdleMovement(bool canResume) {
    auto* patrol = GetComponent<PhysicalIdleMovement>();
    if (!patrol) return;
    if (canFly && model && model.get() != &gameObject()) {
        Vec3 p = model->transform().localPosition();
        model->transform().SetLocalPosition({p.x, normalModelYPos, p.z});
    }
    // Comes after the height reset but acts only on free or idle creatures, so stopping the patrol
    // for a chase does not trigger the idle pose.
    PlayIdleAnimation();
    patrol->StopMovement(canResume);
}

void Enemy::ContinueIdleMovement() {
    auto* patrol = GetComponent<PhysicalIdleMovement>();
    if (!patrol) return;
    if (canFly && model && model.get() != &gameObject()) {
        Vec3 p = model->transform().localPosition();
        model->transform().SetLocalPosition({p.x, flyingModelYPos, p.z});
    }
    FireTrigger(kRun);
    patrol->ResumeMovement();
}

void Enemy::RunAway() {
    if (state == ES::kEnemyDead || state == ES::kEnemyEaten || state == ES::kEnemyRunAway) return;
    state = ES::kEnemyRunAway;
    // Ends the repeating bite, which could otherwise provoke the player again during the flight.
    CancelInvoke("DecreasePlayerHealth");
    // A body frozen for an attack would ignore the velocity set in DoPhysics, so only its rotation
    // stays locked.
    if (Rigidbody* rb = myRigidbody.get(); rb && rb->constraints() == RigidbodyConstraints::FreezeAll)
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Set once: DoPhysics does not recompute targetDir in this state, so the creature runs
    // straight on, apart from detours round obstacles.
    if (GameObject* p = playerTransform.get())
        targetDir = -math::Normalized(p->transform().position() - transform().position());
    if (isOnWater && HasAnimatorParam(kSwim))
        FireTrigger(kSwim);
    else
        FireTrigger(kRun);
    SetFlyingModelPos(false);
}

void Enemy::Stop() {
    if (shouldStop) return;
    // DoPhysics reads this flag to hold a running creature in its attack or idle pose, and
    // DecreasePlayerHealth to avoid starting another chase.
    shouldStop = true;
    FreezeAllConstraints();
}

}  // namespace wk
