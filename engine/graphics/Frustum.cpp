/*
 * Turns a projection * view matrix into six inward-facing planes and tests points, boxes and
 * spheres against them. Each test stops at the first plane that has the shape wholly outside;
 * touching a plane counts as inside.
 */
#include "engine/graphics/Frustum.h"

namespace wk {

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the matrix (glm stores columns): plane = row3 ± rowN.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // In the order of Side. Clip space keeps x >= -w, which is r3 + r0, the left plane.
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n(raw[i]);
        const float len = glm::length(n);
        // Unit normals make SignedDistance a true distance, which the sphere test compares with a
        // radius.
        const float inv = len > 0.0f ? 1.0f / len : 0.0f;
        f.planes_[static_cast<std::size_t>(i)] = {n * inv, raw[i].w * inv};
    }
    return f;
}

bool Frustum::Contains(const Vec3& p) const {
    for (const Plane& pl : planes_)
        if (pl.SignedDistance(p) < 0.0f) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& pl : planes_) {
        // Distance of the corner furthest along the plane normal.
        const float reach = glm::dot(glm::abs(pl.normal), b.extents);
        if (pl.SignedDistance(b.center) + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(const Vec3& center, float radius) const {
    for (const Plane& pl : planes_)
        if (pl.SignedDistance(center) < -radius) return false;
    return true;
}

}  // namespace wk
