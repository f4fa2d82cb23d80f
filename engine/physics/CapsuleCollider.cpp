/*
 * Stores a capsule's parameters through setters that keep the old value and log a warning when
 * given one out of range, and otherwise report the change through ShapeChanged, while LocalBox
 * turns the parameters into half-extents.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace wk {

void CapsuleCollider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // Written as a negated test so that NaN, for which each ordered comparison is false, is
    // refused too.
    if (!(r >= 0.0f)) {
        Log::Warning(Str() << "CapsuleCollider on '" << gameObject().name() << "': radius must be 0 or more (got " << r
                           << "); radius kept");
        return;
    }
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!(h >= 0.0f)) {
        Log::Warning(Str() << "CapsuleCollider on '" << gameObject().name() << "': height must be 0 or more (got " << h
                           << "); height kept");
        return;
    }
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < kAxisX || axis > kAxisZ) {
        Log::Warning(Str() << "CapsuleCollider on '" << gameObject().name() << "': direction is 0 (X), 1 (Y) or 2 (Z), "
                           << "not " << axis << "; direction kept");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::LocalBox(Vec3& center, Vec3& halfExtents) const {
    center = center_;
    halfExtents = Vec3{radius_};
    // The two caps alone span twice the radius, so height 0.6 with radius 0.5 gives 0.5, not 0.3.
    halfExtents[direction_] = std::max(height_ * 0.5f, radius_);
}

}  // namespace wk
