// BoxCollider: a box of `size` around `center`, both in the object's local space (the
// object's scale applies).
#pragma once

#include "engine/physics/Collider.h"

namespace wk {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderType::Box) {}
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3{0.0f}) : BoxCollider() {
        size_ = size;
        center_ = center;
    }

    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s);

protected:
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace wk
