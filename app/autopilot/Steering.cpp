/*
 * Turn and pace both come from one signed angle between heading and target, taken with height
 * removed so slopes do not disturb it.
 */
#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

namespace wk {

std::optional<Vec2> StickTowards(const Vec3& from, const Vec3& forward, const Vec3& target, float speed,
                                 float sharpTurnSpeed) {
    const Vec3 flatForward = math::Flat(forward);
    const Vec3 to = math::Flat(target - from);
    if (glm::length(to) < 0.5f || glm::length(flatForward) < 1e-4f) return std::nullopt;
    const float angle = math::SignedAngle(flatForward, to, math::kUp);
    // 10 degrees off gives 0.4 of full turn.
    const float turn = std::clamp(angle / 25.0f, -1.0f, 1.0f);
    const float ahead = std::abs(angle) > 70.0f ? sharpTurnSpeed : speed;
    return Vec2{turn, ahead};
}

}  // namespace wk
