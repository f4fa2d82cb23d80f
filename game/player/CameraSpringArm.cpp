// CameraSpringArm: the presented camera pose — level heading frame, pull-in, terrain
// clearance, high-flight pull-back — and the clipping counters.
#include "game/player/CameraSpringArm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/player/ZrPlayer.h"

namespace wk {

namespace {

// Counts the root and everything below it as the animal; a null collider is not its own.
bool IsOwn(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

float Ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace

ZrPlayer* CameraSpringArm::Player() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<ZrPlayer>() : nullptr;
}

Vec3 CameraSpringArm::Pivot(const ZrPlayer& player) const {
    if (Transform* t = player.transform().Find("AttackCheckCollider")) return t->position();
    return player.transform().position() + math::kUp;
}

bool CameraSpringArm::GroundHeight(const Vec3& at, float& height) const {
    ZrPlayer* p = Player();
    // The ray runs from 300 above the point to 300 below it, so ground is also found when the
    // point is already beneath the surface.
    constexpr float kAbove = 300.0f;
    for (const RaycastHit& hit :
         Physics::RaycastAll(at + math::kUp * kAbove, -math::kUp, kAbove * 2.0f, groundLayers)) {
        // The first hit that is not the animal is taken as ground, which relies on hits arriving
        // nearest first.
        if (p && IsOwn(hit.collider, p->transform())) continue;
        height = hit.point.y;
        return true;
    }
    return false;
}

void CameraSpringArm::TurnFrame(float degrees) {
    if (!hasFrame_) return;
    const Quat turn = math::AngleAxis(degrees, math::kUp);
    frameRot_ = turn * frameRot_;
    shownRot_ = turn * shownRot_;
}

void CameraSpringArm::Update() {
    // Hand the rules back their own pose unless something else moved the camera since.
    if (applied_ && transform().localPosition() == appliedLocalPos_ &&
        transform().localRotation() == appliedLocalRot_) {
        transform().SetLocalPosition(ruleLocalPos_);
        transform().SetLocalRotation(ruleLocalRot_);
    }
    applied_ = false;
}

void CameraSpringArm::LateUpdate() {
    ZrPlayer* player = Player();
    if (!player) {
        hasFrame_ = false;
        arm_ = -1.0f;
        return;
    }
    const float dt = Time::deltaTime();
    const Transform& root = player->transform();
    // The animal never blocks its own view (the sweep starts inside its body).
    const LayerMask blocking = blockingLayers & ~Layers::Bit(root.gameObject().layer());
    ruleLocalPos_ = transform().localPosition();
    ruleLocalRot_ = transform().localRotation();

    // A level frame that follows the animal's heading, never its tilt.
    Vec3 heading = math::Flat(root.forward());
    const Quat levelRot =
        math::SqrMagnitude(heading) > 1e-6f ? math::LookRotation(glm::normalize(heading), math::kUp) : frameRot_;
    // Eased, so a nudge of the heading nudges the view and a held turn sweeps it with a
    // little lag; capped, so a sudden snap never whips it round.
    frameRot_ = hasFrame_ ? math::RotateTowards(frameRot_, math::Slerp(frameRot_, levelRot, Ease(followRate, dt)),
                                                maxTurnRate * dt)
                          : levelRot;
    const float scale = root.lossyScale().x;
    const Vec3 pivot = Pivot(*player);
    Vec3 wanted = root.position() + frameRot_ * (ruleLocalPos_ * scale);
    const Quat wantedRot = frameRot_ * ruleLocalRot_;

    const float pullGoal = (player->isHighFlying || player->isInAir) ? highFlightPullBack : 0.0f;
    pullBack_ += (pullGoal - pullBack_) * Ease(1.5f, dt);
    wanted = pivot + (wanted - pivot) * (1.0f + pullBack_);

    // The arm: from the animal out to where the rules want the camera.
    const Vec3 arm = wanted - pivot;
    const float length = glm::length(arm);
    const Vec3 dir = length > 1e-4f ? arm / length : -root.forward();
    float allowed = length;
    RaycastHit hit;
    if (length > minArm && Physics::SphereCast(pivot, probeRadius, dir, hit, length, blocking) &&
        !IsOwn(hit.collider, root))
        allowed = std::max(minArm, hit.distance);
    if (arm_ < 0.0f || allowed < arm_)
        arm_ = allowed;  // pull in at once
    else
        arm_ += (allowed - arm_) * Ease(easeOutRate, dt);  // ease back out
    arm_ = std::min(arm_, length);
    armShare_ = length > 1e-4f ? arm_ / length : 1.0f;

    Vec3 shown = pivot + dir * arm_;
    float ground = 0.0f;
    if (GroundHeight(shown, ground)) shown.y = std::max(shown.y, ground + groundClearance);

    shownRot_ = hasFrame_ ? math::Slerp(shownRot_, wantedRot, Ease(25.0f, dt)) : wantedRot;
    hasFrame_ = true;
    transform().SetPosition(shown);
    transform().SetRotation(shownRot_);
    appliedLocalPos_ = transform().localPosition();
    appliedLocalRot_ = transform().localRotation();
    applied_ = true;

    if (dt <= 0.0f) return;
    ++counters_.frames;
    if (arm_ < length - 0.05f) ++counters_.pulledIn;
    float below = 0.0f;
    const bool under = GroundHeight(shown, below) && shown.y < below;
    bool blocked = false;
    const Vec3 toPivot = pivot - shown;
    const float gap = glm::length(toPivot);
    if (gap > 1e-3f)
        for (const RaycastHit& h : Physics::RaycastAll(shown, toPivot / gap, gap, blocking))
            if (!IsOwn(h.collider, root)) {
                blocked = true;
                break;
            }
    counters_.underTerrain += under ? 1 : 0;
    counters_.blocked += blocked ? 1 : 0;
    counters_.clipped += (under || blocked) ? 1 : 0;
}

}  // namespace wk
