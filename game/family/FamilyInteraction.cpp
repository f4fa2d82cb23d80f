// FamilyInteraction: sitting, the walk up to the player and the welcome.
#include "game/family/FamilyInteraction.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/content/FamilyTuning.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "game/core/WorldLayers.h"
#include "game/core/SessionPort.h"

namespace wk {

using FIS = FamilyInteractionState;

// Callers test the result, because an object without a FamilyMember yields null and the sitting,
// walking and howling still have to work.
FamilyMember* FamilyInteraction::Member() const { return GetComponent<FamilyMember>(); }

void FamilyInteraction::Start() {
    FamilyMember* member = Member();
    // The member fills modelAnimator in its own Start, which may not have run yet. The member's
    // model is therefore searched next, and this object's own children last.
    if (!myAnimator && member) myAnimator = member->modelAnimator.get();
    if (!myAnimator)
        if (GameObject* m = member ? member->model.get() : nullptr)
            myAnimator = m->GetComponentInChildren<Animator>(true);
    if (!myAnimator) myAnimator = GetComponentInChildren<Animator>(true);
    myRigidBody = GetComponent<Rigidbody>();
    if (!noticeVolume) noticeVolume = GetComponentInChildren<SphereCollider>(true);
    Invoke("Sit", 0.25f, [this] { Sit(); });
}

void FamilyInteraction::Sit() {
    if (Animator* a = myAnimator.get(); a && a->HasParameter("Sit")) a->SetTrigger("Sit");
    // A disabled FamilyMember returns early from its trigger handlers, so the attack volume cannot
    // make it join on its own. ReturnToNormalRoutine enables it again.
    if (FamilyMember* m = Member()) m->SetEnabled(false);
}

// The attack volume is passed on in any state, since BecomeFamily itself rejects a touch unless
// the walk is under way. The player's own collider counts while sitting.
void FamilyInteraction::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("AttackCheckCollider")) {
        BecomeFamily();
        return;
    }
    if (!o.CompareTag("Player") || state != FIS::kSitting) return;
    if (SphereCollider* volume = noticeVolume.get()) Object::Destroy(volume);
    MoveTowardsPlayer();
}

void FamilyInteraction::MoveTowardsPlayer() {
    if (state != FIS::kSitting) return;
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* player = gc ? gc->Player() : nullptr;
    if (!player) return;
    playerTransform = &player->gameObject();
    state = FIS::kMovingTowardsPlayer;
    if (Animator* a = myAnimator.get(); a && a->HasParameter("Walk")) a->SetTrigger("Walk");
    // FreezeRotation leaves the position free for FixedUpdate's velocity while physics cannot turn
    // the body; Update writes the yaw directly.
    if (Rigidbody* rb = myRigidBody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void FamilyInteraction::Update() {
    if (state != FIS::kMovingTowardsPlayer) return;
    GameObject* p = playerTransform.get();
    if (!p) return;
    const Vec3 to = math::Flat(p->transform().position() - transform().position());
    // With no horizontal distance left, atan2(0, 0) would give 0 and snap the animal to a fixed
    // heading, so the last heading is kept.
    if (math::SqrMagnitude(to) < 1e-6f) return;
    const Vec3 angles = transform().eulerAngles();
    // The yaw is measured from +z towards +x: an offset of (1, 0, 1) gives 45 degrees and (1, 0,
    // 0) gives 90. Pitch and roll are kept.
    transform().SetEulerAngles(Vec3{angles.x, std::atan2(to.x, to.z) * math::kRad2Deg, angles.z});
}

void FamilyInteraction::FixedUpdate() {
    if (state != FIS::kMovingTowardsPlayer) return;
    Rigidbody* rb = myRigidBody.get();
    if (!rb) return;
    const Vec3 f = transform().forward();
    // The tuning value is scaled by the step time before it becomes a velocity: a value of 500
    // with a 0.02 s step moves at 10 units per second.
    const float s = FamilyTuning::Get().newcomerWalkSpeed * Time::fixedDeltaTime();
    rb->SetVelocity(Vec3{f.x * s, rb->velocity().y, f.z * s});
}

void FamilyInteraction::BecomeFamily() {
    if (state != FIS::kMovingTowardsPlayer) return;
    // Leaving the walking state first makes a second touch a no-op and stops FixedUpdate from
    // overwriting the velocity cleared below.
    state = FIS::kBecomingFamily;
    if (Rigidbody* rb = myRigidBody.get()) rb->SetVelocity(Vec3{0.0f, rb->velocity().y, 0.0f});
    episode_.Begin();
    if (Animator* a = myAnimator.get(); a && a->HasParameter("Howl")) a->SetTrigger("Howl");
    if (SessionPort* gc = SessionPort::Current())
        if (ZrPlayer* player = gc->Player()) player->Howl(false);
    gameObject().SetLayerRecursively(WorldLayers::kFamily);
    Invoke("ReturnToNormalRoutine", CameraEpisode::kSeconds, [this] { ReturnToNormalRoutine(); });
}

void FamilyInteraction::ReturnToNormalRoutine() {
    episode_.End();
    if (Animator* a = myAnimator.get(); a && a->HasParameter("Idle")) a->SetTrigger("Idle");
    if (SessionPort* gc = SessionPort::Current())
        if (ZrPlayer* player = gc->Player()) player->StopHowling(false);
    state = FIS::kBecameFamily;
    if (FamilyMember* m = Member()) {
        // Enabling brings back the member's updates and contact handlers; Unlock then does the
        // joining, which includes storing the friend, listing it on the player and following.
        m->SetEnabled(true);
        m->Unlock();
    }
    // Destroying the component leads to OnDestroy, which ends the episode again, so
    // CameraEpisode::End has to accept a repeated call.
    Object::Destroy(this);
}

// Covers a component that is destroyed before the delayed ReturnToNormalRoutine has run, so the
// episode does not outlast it.
void FamilyInteraction::OnDestroy() { episode_.End(); }

}  // namespace wk
