// FamilyMember, the fight at the player's call: running to its own point around the
// creature, halting it, biting it every physics step until it dies, giving up after
// 30 s, and taking the bites of a predator it holds.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/family/FamilyMember.h"
#include "game/content/FamilyTuning.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

using State = Constants::FamilyMemberState;

namespace {

ZrPlayer* ThePlayer() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Player() : nullptr;
}

// ---- What the fight needs of the creature ----
Enemy* CreatureOf(GameObject* target) { return target ? target->GetComponent<Enemy>() : nullptr; }
void Halt(Enemy* creature) {
    if (creature) creature->Stop();
}
// A missing creature counts as not alive, and zero health counts as dead even before the creature
// reports its death.
bool CreatureAlive(Enemy* creature) { return creature && !creature->IsDead() && !creature->IsHealthZero(); }
// True when the bite killed it.
bool Bite(Enemy* creature, int damage) { return creature->ApplyDamage(damage, -1) && creature->IsDead(); }
// What a held predator's bite costs the member (0 for prey): half its bite, as it bites
// the player.
int BiteBack(Enemy* creature) { return creature && creature->canAttack ? creature->damageValue / 2 : 0; }

}  // namespace

// Null both when there is no target and when the target carries no Enemy, so callers need one test
// for the two cases.
Enemy* FamilyMember::TargetEnemy() const { return CreatureOf(targetTransform.get()); }

// The result tells whether the member was moved near the player first, not whether it accepted: a
// refused call and a plain run both return false.
bool FamilyMember::Help(float pChangeVal, Vec3 direction, GameObject* myTarget) {
    if (!isHelpful || !canHelp) return false;
    if (state != State::kFamilyMemberIdle && state != State::kFamilyMemberRunningBack &&
        state != State::kFamilyMemberFollow)
        return false;
    // An idle or stopped member is fully frozen and could not run without this.
    if (Rigidbody* rb = myRigidBody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The value is used as a distance from the creature, so its sign is dropped; the side comes
    // from the direction.
    posChangeVal = std::abs(pChangeVal);
    bool moved = false;
    if (ZrPlayer* p = ThePlayer())
        if (math::Distance(transform().position(), p->transform().position()) > kFarFromPlayer && IsUnseen()) {
            SetHelpingPosition();
            moved = true;
        }
    targetDirection = direction;
    targetTransform = myTarget;
    state = State::kFamilyMemberRunning;
    FireTrigger("Run");
    if (canFly) targetModelYPos = flyingModelYPos;
    isHelping = true;
    // Arms the give-up timer, which StepAttacking starts once at its first step.
    canReturnBack = true;
    return moved;
}

void FamilyMember::SetHelpingPosition() {
    ZrPlayer* p = ThePlayer();
    SessionPort* gc = SessionPort::Current();
    if (!p) return;
    EnemyGenerator* generator = gc ? gc->Enemies() : nullptr;
    const float placement = generator ? generator->placementDifference : FamilyTuning::Get().placementDifference;
    // The offset is in the player's local space. For member 1 and a placement of 20 it is (-0.3,
    // 0, -1) x 20 x 0.5 = (-3, 0, -10): 3 to the left and 10 behind.
    const Vec3 local = Vec3{HelpSidewaysFactor(familyNumber), 0.0f, -1.0f} * placement * 0.5f;
    const Vec3 at = p->transform().TransformPoint(local);
    for (const RaycastHit& hit :
         Physics::RaycastAll(Vec3{at.x, 200.0f, at.z}, -math::kUp, Physics::kInfinity, Physics::kAllLayers)) {
        // The ray covers all layers, so the member's own colliders have to be skipped or it could
        // be placed on top of itself.
        if (&hit.collider->transform() == &transform() || hit.collider->transform().IsChildOf(transform())) continue;
        transform().SetPosition(hit.point);
        break;
    }
}

void FamilyMember::StartAttacking() {
    if (Rigidbody* rb = myRigidBody.get()) rb->SetVelocity(Vec3{0.0f});
    if (GameObject* t = targetTransform.get()) {
        const Vec3 to = math::Flat(t->transform().position() - transform().position());
        if (math::SqrMagnitude(to) > 1e-6f) transform().SetRotation(math::LookRotation(math::Normalized(to)));
    }
    Halt(TargetEnemy());
    // Both the run and a collision can lead here. The bite-back clock is reset only on entering
    // the attack, so a repeated call does not delay the creature's bite.
    if (!isDead && state != State::kFamilyMemberAttacking) {
        state = State::kFamilyMemberAttacking;
        biteBackClock_ = 0.0f;
    }
    FireTrigger("Attack");
    if (canFly) targetModelYPos = normalModelYPos;
}

void FamilyMember::ReturnBack() {
    // The timer may fire for a member that no longer helps; it is then left as it is.
    if (!isHelping) return;
    StopHelping();
    FollowPlayer();
}

// Ends the help but leaves the state alone, so callers choose what follows: idling, following or
// death. Cancelling the timer keeps an old fight from cutting a later one short.
void FamilyMember::StopHelping() {
    isHelping = false;
    targetTransform.reset();
    CancelInvoke("ReturnBack");
}

void FamilyMember::StepRunningToHelp(float fdt) {
    GameObject* target = targetTransform.get();
    Rigidbody* rb = myRigidBody.get();
    // If the creature vanishes during the run, the member goes back to following; should there be
    // no player to follow, it stays idle.
    if (!target || !rb) {
        StopHelping();
        BecomeIdle(true, false);
        FollowPlayer();
        return;
    }
    const Transform& t = target->transform();
    // The offset turns with the creature, and the z of targetDirection is replaced by 1. With x =
    // 1, y = 0 and posChangeVal 6 the point lies 6 to the creature's side and 6 ahead of it.
    const Vec3 aim =
        t.position() + t.TransformDirection(Vec3{targetDirection.x, targetDirection.y, 1.0f}) * posChangeVal;
    const float d = math::Distance(transform().position(), aim);
    // The reach is measured to the member's own point, not to the creature, so members with
    // different points spread out around it.
    if (d < kAttackReach) {
        StartAttacking();
        return;
    }
    const Vec3 to = math::Flat(aim - transform().position());
    if (math::SqrMagnitude(to) > 1e-6f)
        transform().SetRotation(
            math::Slerp(transform().rotation(), math::LookRotation(math::Normalized(to)), fdt * 5.0f));
    const Vec3 f = transform().forward();
    // Within 10 of the point the run slows to three quarters: speed 500 at a 0.02 s step gives 10,
    // then 7.5.
    const float s = speed * fdt * (d < 10.0f ? 0.75f : 1.0f);
    const Vec3 v = rb->velocity();
    rb->SetVelocity(Vec3{f.x * s, v.y, f.z * s});
}

void FamilyMember::StepAttacking(float fdt) {
    // The 30 s count from the first attack step, so the run does not use them up. Clearing the
    // flag keeps later steps from restarting the timer.
    if (canReturnBack) {
        CancelInvoke("ReturnBack");
        Invoke("ReturnBack", kGiveUpSeconds, [this] { ReturnBack(); });
        canReturnBack = false;
    }
    if (Rigidbody* rb = myRigidBody.get()) rb->SetVelocity(Vec3{0.0f});
    GameObject* target = targetTransform.get();
    Enemy* creature = TargetEnemy();
    bool done = !target || !target->activeInHierarchy() || !creature || !CreatureAlive(creature);
    if (!done) {
        ZrPlayer* p = ThePlayer();
        // The fraction is cut off: a player damage of 50 gives 2.5 and so a bite of 2. Without a
        // player the bite is 0.
        const int bite = p ? static_cast<int>(static_cast<float>(p->damageValue) * kBiteFactor) : 0;
        if (Bite(creature, bite)) {
            done = true;
            onAnyKill.Raise(*this);
        }
    }
    if (done) {
        const bool wasHelping = isHelping;
        // The idle has to be forced, since an unforced one would leave the member in the attacking
        // state.
        BecomeIdle(true, false);
        if (wasHelping) {
            StopHelping();
            FollowPlayer();
        }
        return;
    }
    // A held predator fights back at its own bite period.
    const int back = BiteBack(creature);
    // Prey has no bite to return, so the clock does not run for it. A predator with a damage of 25
    // costs the member 12 per period.
    if (back <= 0) return;
    biteBackClock_ += fdt;
    if (biteBackClock_ >= FamilyTuning::Get().biteBackSeconds) {
        biteBackClock_ = 0.0f;
        // Kept as the last step because the bite may kill the member, and Die clears the target
        // and changes the state.
        TakeBite(back);
    }
}

}  // namespace wk
