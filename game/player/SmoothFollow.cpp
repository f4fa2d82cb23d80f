// SmoothFollow: trails the target from behind with eased yaw and height.
#include "game/player/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/player/PoseMath.h"

namespace wk {

void SmoothFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    const Vec3 targetPosition = t->transform().position();
    const float wantedYaw = t->transform().eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;
    // Covers a share of the remaining angle: 3 * 1/60 is 5% a frame at 60 frames a second.
    // LerpAngle clamps the share at 1, so a long frame cannot overshoot.
    const float yaw = posemath::LerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = math::Lerp(transform().position().y, wantedHeight, heightDamping * dt);
    // Only the yaw is used, so the offset behind the target stays level; the height is set
    // separately below.
    Vec3 p = targetPosition - (math::Euler(0.0f, yaw, 0.0f) * math::kForward) * distance;
    p.y = fixYPos ? targetPosition.y : currentHeight;
    transform().SetPosition(p);
    if (GameObject* look = lookAtTransform.get()) transform().LookAt(look->transform().position());
}

}  // namespace wk
