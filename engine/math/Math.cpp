/*
 * Rotation and angle helpers over glm, in degrees at the interface and radians inside. Several
 * build on each other: direction slerp goes through the from-to rotation and the quaternion slerp,
 * and stepping towards a rotation turns the angle between the two into a slerp fraction.
 * Degenerate input, such as parallel vectors, takes its own branch before a division or
 * normalisation could fail.
 */
#include "engine/math/Math.h"

namespace wk::math {

Vec3 EulerAngles(const Quat& q) {
    // Inverse of Euler(): q = qy * qx * qz.
    const Mat4 m = glm::mat4_cast(q);
    // glm indexes column first, so m[2][1] is the y of the rotated z axis, which equals -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same line and can't be separated,
        // so yaw takes the whole turn and roll is zero.
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // fmod keeps the sign, so -90 needs the added turn to become 270.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (glm::length(f) < 0.5f) return kIdentity;
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward gives no right vector, so X stands in, then Z if forward lies
    // along X too.
    if (glm::length(r) < 1e-5f) r = glm::cross(Vec3{1, 0, 0}, f);
    if (glm::length(r) < 1e-5f) r = glm::cross(Vec3{0, 0, 1}, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const float d = glm::dot(a, b);
    if (d > 0.99999f) return kIdentity;
    // For opposite vectors both 1 + d and the cross product vanish, so a half turn about some
    // perpendicular axis is used.
    if (d < -0.99999f) {
        Vec3 axis = glm::cross(Vec3{1, 0, 0}, a);
        if (glm::length(axis) < 1e-5f) axis = glm::cross(Vec3{0, 1, 0}, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    // Normalising (1 + cos, sin * axis) yields the half-angle quaternion without trigonometry: at
    // 90 degrees, (1, axis) becomes 0.707 of each.
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Vec3 SlerpDirection(const Vec3& from, const Vec3& to, float t) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (SqrMagnitude(a) < 1e-8f) return b;
    if (SqrMagnitude(b) < 1e-8f) return a;
    const Quat q = Slerp(kIdentity, FromToRotation(a, b), t);
    return q * a;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps rounding above 1 from making acos
    // return NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, this slerps by a third.
    return Slerp(from, to, maxDegrees / angle);
}

float Angle(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

// Gives the shorter way round: 350 to 10 starts as -340 and becomes 20.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// A critically damped spring, with e approximating exp(-x). The caller must keep velocity between
// calls, since each step continues from it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace wk::math
