/*
 * Ties a collider to the physics world: enabling registers it, disabling or destroying removes it,
 * and a changed setting is passed on as ColliderChanged. While unregistered, setters only store
 * their value, and bounds shrinks to a point at the object.
 */
#include "engine/physics/Collider.h"

#include <cassert>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/scene/Engine.h"

namespace wk {

Collider::Collider(ColliderType type) : type_(type) {}

Collider::~Collider() {
    // The world detaches every collider before it goes, and a live world has always seen
    // OnDisable/OnDestroy first.
    assert(!state_ || state_->removed);
}

bool Collider::inWorld() const { return state_ && !state_->removed; }

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(*this); }

void Collider::OnDisable() {
    if (world_ && inWorld()) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // Does nothing if OnDisable has already taken the collider out.
    if (world_ && inWorld()) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (world_ && inWorld()) world_->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    ShapeChanged();
}

Bounds Collider::bounds() const {
    if (!inWorld()) return {transform().position(), Vec3{0.0f}};
    Vec3 center, half;
    LocalBox(center, half);
    // Terrain's box is used as the world box directly, without the object's matrix.
    if (type_ == ColliderType::Terrain) return {center, half};
    const Mat4& m = transform().localToWorldMatrix();
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    // Each matrix column is a scaled local axis, and the absolute values add up how far each one
    // reaches. A box of half-size 1 turned 45 degrees about Y reaches 0.71 + 0.71 = 1.41 along X.
    const Vec3 e = glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
    return {c, e};
}

Vec3 Collider::ClosestPointOnBounds(const Vec3& p) const {
    const Bounds b = bounds();
    return glm::clamp(p, b.min(), b.max());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (type_ == ColliderType::Terrain) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inWorld()) return rb;
    return nullptr;
}

}  // namespace wk
