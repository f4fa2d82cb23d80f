// PoseMath: the few easing helpers the player and camera code share on top of the
// engine's math (quaternion lerp, vector slerp, angle lerp) and a child look-up by name.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wk::posemath {

// Linear quaternion interpolation along the shorter way, renormalised.
inline Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = math::Clamp01(t);
    const Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(
        Quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t));
}

// Spherical interpolation of two vectors: the direction turns, the length blends.
inline Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    t = math::Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 da = a / la;
    const Vec3 db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    Vec3 dir;
    if (angle < 1e-4f) {
        dir = math::Normalized(da + (db - da) * t);
    } else {
        const float s = std::sin(angle);
        dir = da * (std::sin((1.0f - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}

inline float LerpAngle(float a, float b, float t) { return a + math::DeltaAngle(a, b) * math::Clamp01(t); }

// First descendant of `root` named `name`, depth first; null when there is none.
inline Transform* FindDeep(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* t = FindDeep(*c, name)) return t;
    }
    return nullptr;
}

}  // namespace wk::posemath
