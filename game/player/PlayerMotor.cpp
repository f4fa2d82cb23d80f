// PlayerMotor: ground probe, driving along the ground plane, standing still on slopes and
// sliding along obstacles.
#include "game/player/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wk {

namespace {

bool IsOwn(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

// The capsule's horizontal radius in world units (its bounds grow when the root tilts,
// but not across the tilt axis).
float BodyRadius(const Collider& collider) {
    const Bounds b = collider.bounds();
    return std::max(0.05f, std::min(b.extents.x, b.extents.z));
}

// Height of the capsule above the root (the root stands at the feet).
float BodyHeight(const Transform& root, const Collider& collider) {
    const Bounds b = collider.bounds();
    return std::max(0.2f, b.center.y + b.extents.y - root.position().y);
}

}  // namespace

PlayerMotor::Ground PlayerMotor::Probe(const Transform& root, const Collider& collider, LayerMask groundLayer) const {
    Ground g;
    if (!collider.inWorld()) return g;
    // From a little above the feet: the root sits at the feet, and on a slope the lowest
    // point of the capsule touches the ground beside the root, not under it.
    constexpr float kLift = 1.0f;
    const float radius = BodyRadius(collider);
    const Vec3 origin = root.position() + math::kUp * kLift;
    const float reach = kLift + tuning.snapDistance + radius * 4.0f;
    RaycastHit best;
    bool any = false;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, -math::kUp, reach, groundLayer)) {
        if (IsOwn(hit.collider, root)) continue;
        if (!any || hit.distance < best.distance) {
            best = hit;
            any = true;
        }
    }
    if (!any) return g;
    const float ny = std::clamp(best.normal.y, 0.2f, 1.0f);
    // An upright capsule on a slope rests with its feet this far above the ground under them.
    const float slopeGap = radius * (1.0f / ny - 1.0f);
    g.gap = std::max(0.0f, best.distance - kLift - slopeGap);
    if (best.distance - kLift < -0.5f) g.gap = 0.0f;  // sunk into it: still standing on it
    g.found = g.gap <= tuning.snapDistance;
    if (!g.found) return g;
    g.standing = g.gap <= tuning.contactGap;
    g.walkable = best.normal.y >= std::cos(tuning.walkableSlope * math::kDeg2Rad);
    g.point = best.point;
    g.normal = best.normal;
    g.object = best.gameObject();
    return g;
}

void PlayerMotor::CancelDownhillPull(Rigidbody& body, const Vec3& normal) const {
    if (!body.useGravity()) return;
    const Vec3 g = Physics::gravity();
    const Vec3 downhill = g - normal * glm::dot(g, normal);
    body.AddForce(-downhill * body.mass());
}

void PlayerMotor::Drive(Rigidbody& body, const Transform& root, const Collider& collider, const Ground& ground,
                        const Vec3& heading, float speed, LayerMask obstacleLayer, float dt) {
    const Vec3 flat = math::Flat(heading);
    if (math::SqrMagnitude(flat) < 1e-8f) return;
    const Vec3 dir = glm::normalize(flat);
    const Vec3 wanted = SlideAlongObstacles(root, collider, dir * speed, obstacleLayer, dt);
    const Vec3 current = body.velocity();

    if (ground.found && ground.walkable) {
        // Along the ground plane: the climb is exactly the slope's, never more.
        const Vec3 n = ground.normal;
        Vec3 v = wanted - n * glm::dot(wanted, n);
        const float len = glm::length(v);
        const float wantedLen = glm::length(wanted);
        if (len > 1e-5f) v *= wantedLen / len;
        // Back down onto the ground after a crest or a small drop.
        const float excess = ground.gap - tuning.contactGap;
        if (excess > 0.0f && dt > 0.0f) v.y -= std::min(excess / dt, tuning.maxSnapSpeed);
        body.SetVelocity(v);
        CancelDownhillPull(body, n);
        return;
    }
    if (ground.found) {
        // A bank too steep to climb: steer across it but never up it; gravity does the rest.
        Vec3 v = wanted;
        const Vec3 away = math::Flat(ground.normal);
        if (math::SqrMagnitude(away) > 1e-6f) {
            const Vec3 a = glm::normalize(away);
            const float into = glm::dot(v, a);
            if (into < 0.0f) v -= a * into;
        }
        body.SetVelocity(Vec3{v.x, std::min(current.y, 0.0f), v.z});
        return;
    }
    // In the air: steering keeps the horizontal speed; whatever rise is left came from a
    // slope and is dropped so the animal does not sail off a crest.
    body.SetVelocity(Vec3{wanted.x, std::min(current.y, 0.0f), wanted.z});
}

void PlayerMotor::Hold(Rigidbody& body, const Ground& ground) const {
    if (!ground.standing || !ground.walkable) return;
    const Vec3 v = body.velocity();
    if (v.y > 1.0f) return;  // leaving the ground on purpose (a jump's impulse)
    const Vec3 n = ground.normal;
    body.SetVelocity(n * std::min(glm::dot(v, n), 0.0f));
    CancelDownhillPull(body, n);
}

Vec3 PlayerMotor::SlideAlongObstacles(const Transform& root, const Collider& collider, const Vec3& wanted,
                                      LayerMask obstacleLayer, float dt) {
    const Vec3 flat = math::Flat(wanted);
    const float speed = glm::length(flat);
    if (speed < 1e-3f || !collider.inWorld()) return wanted;
    const Vec3 dir = flat / speed;
    const Vec3 side = glm::cross(math::kUp, dir);
    const float radius = BodyRadius(collider);
    const float height = BodyHeight(root, collider);
    const float reach = std::max(tuning.bodyReach * root.lossyScale().x, radius) + speed * dt * 2.0f + 0.05f;
    const float cosWalkable = std::cos(tuning.walkableSlope * math::kDeg2Rad);

    // A fan of short rays at knee and chest height across the body's width.
    RaycastHit nearest;
    bool any = false;
    for (float up : {0.3f, 0.7f}) {
        for (float across : {-0.8f, 0.0f, 0.8f}) {
            const Vec3 origin = root.position() + math::kUp * (height * up) + side * (radius * across);
            for (const RaycastHit& hit : Physics::RaycastAll(origin, dir, reach, obstacleLayer)) {
                if (IsOwn(hit.collider, root) || hit.normal.y >= cosWalkable) continue;
                if (!any || hit.distance < nearest.distance) {
                    nearest = hit;
                    any = true;
                }
            }
        }
    }
    if (!any) return wanted;
    const Vec3 away = math::Flat(nearest.normal);
    if (math::SqrMagnitude(away) < 1e-6f) return wanted;
    const Vec3 n = glm::normalize(away);
    const float into = glm::dot(flat, n);
    if (into >= 0.0f) return wanted;
    Vec3 slid = flat - n * into;
    const float slidSpeed = glm::length(slid);
    bool small = false;
    if (nearest.collider) {
        const Bounds b = nearest.collider->bounds();
        small = std::max(b.extents.x, b.extents.z) * 2.0f < tuning.smallObstacle;
    }
    if (small && slidSpeed < speed * tuning.minSlideShare) {
        // Nearly head on into a trunk or a rock: go round it, keeping to one side until clear.
        const Vec3 tangent = glm::cross(math::kUp, n);
        if (slidSpeed > speed * 0.05f) slideSide_ = glm::dot(slid, tangent) >= 0.0f ? 1.0f : -1.0f;
        slid = tangent * (slideSide_ * speed * tuning.minSlideShare);
    }
    return Vec3{slid.x, wanted.y, slid.z};
}

}  // namespace wk
