// Frustum: the six planes bounding what a camera can see, used for culling renderers
// (visibility callbacks, and the GL renderer skipping what is off screen). Planes face
// inwards: a point is inside when it is on the positive side of all six.
#pragma once

#include <array>

#include "engine/graphics/Mesh.h"
#include "engine/math/Math.h"

namespace wk {

class Frustum {
public:
    struct Plane {
        Vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing into the frustum
        float distance = 0.0f;          // signed distance of the origin from the plane

        float SignedDistance(const Vec3& p) const { return glm::dot(normal, p) + distance; }
    };
    enum Side { kLeft = 0, kRight, kBottom, kTop, kNear, kFar };

    Frustum() = default;
    // From a projection * view matrix in GL conventions (clip z in [-w, w]).
    static Frustum FromMatrix(const Mat4& viewProjection);

    const Plane& plane(int side) const { return planes_[static_cast<std::size_t>(side)]; }
    const std::array<Plane, 6>& planes() const { return planes_; }

    bool Contains(const Vec3& p) const;
    // False only when the box lies wholly outside one plane; boxes near a corner may
    // pass although they are just outside, which is the usual trade for speed.
    bool Intersects(const Bounds& b) const;
    bool IntersectsSphere(const Vec3& center, float radius) const;

private:
    std::array<Plane, 6> planes_{};
};

}  // namespace wk
