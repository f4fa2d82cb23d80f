// CapsuleCollider: a capsule around `center` along one local axis (Y by default);
// `height` is the whole length including both round caps, so it is never less than
// twice the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace wk {

class CapsuleCollider final : public Collider {
public:
    enum Direction { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

    CapsuleCollider() : Collider(ColliderType::Capsule) {}
    CapsuleCollider(float radius, float height, const Vec3& center = Vec3{0.0f}) : CapsuleCollider() {
        radius_ = radius;
        height_ = height;
        center_ = center;
    }

    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kAxisY;
};

}  // namespace wk
