/*
 * Stores a sphere's centre and radius, reporting each accepted change through ShapeChanged, and
 * gives its bounding cube.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace wk {

void SphereCollider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(r >= 0.0f)) {
        Log::Warning(Str() << "SphereCollider on '" << gameObject().name() << "': radius must be 0 or more (got " << r
                           << "); radius kept");
        return;
    }
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::LocalBox(Vec3& center, Vec3& halfExtents) const {
    center = center_;
    halfExtents = Vec3{radius_};
}

}  // namespace wk
