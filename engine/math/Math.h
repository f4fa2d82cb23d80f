// Math: the vector, quaternion and matrix types every layer uses (GLM underneath) and
// the few helpers the familiar component engines offer on top of them.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace wk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

inline float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
inline float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
inline Vec3 Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3{0.0f};
}
inline Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// Moves `current` towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-6f) return target;
    return current + d / len * maxDelta;
}

// Euler angles in degrees, applied Z then X then Y (yaw last), as the familiar engines do.
inline Quat Euler(float xDeg, float yDeg, float zDeg) {
    const Quat qy = glm::angleAxis(yDeg * kDeg2Rad, Vec3{0, 1, 0});
    const Quat qx = glm::angleAxis(xDeg * kDeg2Rad, Vec3{1, 0, 0});
    const Quat qz = glm::angleAxis(zDeg * kDeg2Rad, Vec3{0, 0, 1});
    return qy * qx * qz;
}
inline Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
Vec3 EulerAngles(const Quat& q);  // degrees, each in [0, 360)

inline Quat AngleAxis(float deg, const Vec3& axis) { return glm::angleAxis(deg * kDeg2Rad, Normalized(axis)); }

// Rotation whose forward (+Z) looks along `forward` with `up` as near to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
// Rotation taking direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Turns the direction `from` toward `to` by the share t (0..1) of the angle between them,
// keeping its length 1; a zero direction gives the other one.
Vec3 SlerpDirection(const Vec3& from, const Vec3& to, float t);
float Angle(const Quat& a, const Quat& b);                              // degrees
float Angle(const Vec3& a, const Vec3& b);                              // degrees
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);  // degrees
float DeltaAngle(float currentDeg, float targetDeg);                    // shortest, degrees

// Critically damped spring towards a target; `velocity` is kept by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt);

}  // namespace math
}  // namespace wk
