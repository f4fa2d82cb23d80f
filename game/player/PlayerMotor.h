// PlayerMotor: how the player's body follows the ground while ZrPlayer steers it. Every
// fixed step it probes the ground under the collider and then either drives the body
// along the ground plane (walking, running) or holds it still (standing). Driving along
// the plane gives the body exactly the climb the slope gives and no more, so a steep
// bank or a crest never throws the animal into the air; a short snap keeps it on the
// ground over small drops. Standing on a walkable slope cancels the downhill pull of
// gravity (the capsule has no friction, so the animal would slide otherwise). Trunks,
// rocks and cliffs ahead turn the run into a slide along them instead of a dead stop.
//
// The motor owns no game rules: ZrPlayer decides when to drive or hold and at what speed.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Layers.h"

namespace wk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct PlayerMotorTuning {
    float walkableSlope = 50.0f;  // degrees; steeper ground is a wall the animal slides along
    float snapDistance = 0.6f;    // metres below the feet the body is pulled back down over
    float contactGap = 0.12f;     // gap below the feet still counted as standing
    float bodyReach = 0.0f;       // metres from the collider's centre to the front of the head
    float minSlideShare = 0.5f;   // least share of the speed kept when meeting a small obstacle head on
    float smallObstacle = 3.0f;   // obstacles narrower than this (m) are walked round, wider ones slid along
    float maxSnapSpeed = 8.0f;    // m/s added downward at most to pull the body back to the ground
};

class PlayerMotor {
public:
    struct Ground {
        bool found = false;     // ground within the snap distance below the feet
        bool standing = false;  // close enough to stand on
        bool walkable = false;  // no steeper than the walkable slope
        Vec3 point{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
        float gap = 0.0f;  // metres between the feet and the ground (beyond the slope's own)
        GameObject* object = nullptr;
    };

    PlayerMotorTuning tuning;

    // Looks below the collider of `root` for ground on `groundLayer`, ignoring the root's own colliders.
    Ground Probe(const Transform& root, const Collider& collider, LayerMask groundLayer) const;

    // Walking or running at `speed` along the flat `heading`. In the air (nothing found
    // below) the horizontal velocity is set and the vertical one kept, except that the
    // steering never adds climb: an upward speed left from a slope is dropped.
    void Drive(Rigidbody& body, const Transform& root, const Collider& collider, const Ground& ground,
               const Vec3& heading, float speed, LayerMask obstacleLayer, float dt);

    // Standing: on walkable ground the body stops along the ground and gravity's downhill
    // share is cancelled. Nothing is done in the air or on a wall.
    void Hold(Rigidbody& body, const Ground& ground) const;

    // The horizontal velocity `wanted` after meeting what is ahead of the body (unchanged
    // when nothing is close). Public for the tests.
    Vec3 SlideAlongObstacles(const Transform& root, const Collider& collider, const Vec3& wanted,
                             LayerMask obstacleLayer, float dt);

private:
    void CancelDownhillPull(Rigidbody& body, const Vec3& normal) const;
    float slideSide_ = 1.0f;  // which way round a head-on obstacle, kept until the way is clear
};

}  // namespace wk
