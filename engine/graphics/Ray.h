// Ray: a half line from an origin along a unit direction. Cameras make them from screen
// points (taps on the world); physics queries take origin and direction from them.
#pragma once

#include "engine/math/Math.h"

namespace wk {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(math::Normalized(d)) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace wk
