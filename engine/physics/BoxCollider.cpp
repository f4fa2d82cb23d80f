/*
 * Stores a box's centre and full size, telling the base class of each accepted change. LocalBox
 * halves the size, so a size of 2 on an axis reaches 1 each way from the centre.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace wk {

void BoxCollider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& s) {
    if (s.x < 0.0f || s.y < 0.0f || s.z < 0.0f) {
        Log::Warning(Str() << "BoxCollider on '" << gameObject().name() << "': size must not be negative; use the "
                           << "object's rotation to flip it. Size kept");
        return;
    }
    size_ = s;
    ShapeChanged();
}

void BoxCollider::LocalBox(Vec3& center, Vec3& halfExtents) const {
    center = center_;
    halfExtents = size_ * 0.5f;
}

}  // namespace wk
