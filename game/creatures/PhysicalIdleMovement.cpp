// PhysicalIdleMovement: the idle patrol.
#include "game/creatures/PhysicalIdleMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wk {

// Sets up a patrol that Update and FixedUpdate then share: Update turns the creature near its
// target point, FixedUpdate drives the body and turns it when blocked. InitMovement must come
// first, as both do nothing until it has set the transform and canMove.
void PhysicalIdleMovement::InitMovement(int newSpeed) {
    SetEnabled(true);
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
    myTransform = &transform();
    if (Rigidbody* rb = myRigidbody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    targetPos1 = myTransform->TransformPoint({0.0f, 0.0f, moveDistance});
    targetPos2 = myTransform->TransformPoint({0.0f, 0.0f, -moveDistance});
    speed = newSpeed;
    targetPos = targetPos1;
    canMove = true;
    progressAnchor_ = myTransform->position();
    noProgressSeconds_ = 0.0f;
}

void PhysicalIdleMovement::Update() {
    if (!canMove || !myTransform) return;
    // With a moveDistance of 20 the turn comes 10 m before the point, when the other is about 30 m
    // away, so it does not turn again at once.
    if (math::Distance(myTransform->position(), targetPos) < minCheckDistance) ChangeDirection();
}

void PhysicalIdleMovement::ChangeDirection() {
    if (!myTransform) myTransform = &transform();
    myTransform->SetForward(-myTransform->forward());
    targetPos = targetPos == targetPos1 ? targetPos2 : targetPos1;
}

void PhysicalIdleMovement::FixedUpdate() {
    if (!canMove) return;
    Rigidbody* rb = myRigidbody.get();
    if (!rb || rb->isKinematic() || !myTransform) return;
    const Vec3 f = myTransform->forward();
    const float s = static_cast<float>(speed) * Time::deltaTime();
    // The downward speed is at least 2, which holds the creature to the ground; a fall at 5 stays
    // at 5.
    rb->SetVelocity({f.x * s, std::min(rb->velocity().y, -2.0f), f.z * s});
    // Pressed against something: a patrol that gets nowhere for 2 s turns back.
    if (speed <= 0) return;
    const Vec3 here = myTransform->position();
    // Measured flat, so sliding down or falling is not progress.
    if (math::Distance(math::Flat(here), math::Flat(progressAnchor_)) >= 0.5f) {
        progressAnchor_ = here;
        noProgressSeconds_ = 0.0f;
    } else if ((noProgressSeconds_ += Time::deltaTime()) >= 2.0f) {
        ChangeDirection();
        // Gives the new direction its own 2 s.
        noProgressSeconds_ = 0.0f;
    }
}

void PhysicalIdleMovement::StopMovement(bool resumable) {
    SetEnabled(false);
    canMove = false;
    canResume = resumable;
    if (Rigidbody* rb = myRigidbody.get()) {
        if (!rb->isKinematic()) rb->SetVelocity(Vec3(0.0f));
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
}

void PhysicalIdleMovement::ResumeMovement() {
    SetEnabled(true);
    // A patrol stopped for good stays still and frozen.
    if (!canResume) return;
    canMove = true;
    if (Rigidbody* rb = myRigidbody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

}  // namespace wk
