// SphereCollider: a sphere of `radius` around `center` in the object's local space; the
// largest axis of the object's scale applies to the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace wk {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderType::Sphere) {}
    explicit SphereCollider(float radius, const Vec3& center = Vec3{0.0f}) : SphereCollider() {
        radius_ = radius;
        center_ = center;
    }

    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace wk
