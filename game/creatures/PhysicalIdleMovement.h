// PhysicalIdleMovement: an idle creature's patrol — back and forth between two points
// `moveDistance` ahead of and behind where it was placed, turning within 10 m of each,
// and turning back early when something blocks the way for 2 s.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Rigidbody;

class PhysicalIdleMovement : public Behaviour {
public:
    static constexpr float minCheckDistance = 10.0f;

    float moveDistance = 20.0f;
    Ref<Rigidbody> myRigidbody;
    Transform* myTransform = nullptr;
    Vec3 targetPos1{0.0f};
    Vec3 targetPos2{0.0f};
    Vec3 targetPos{0.0f};
    bool canMove = false;
    bool canResume = false;
    int speed = 0;

    void InitMovement(int newSpeed);
    void StopMovement(bool resumable);
    void ResumeMovement();
    void ChangeDirection();

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    Vec3 progressAnchor_{0.0f};
    float noProgressSeconds_ = 0.0f;
};

}  // namespace wk
