// Collider: the base of every collision shape attached to a game object. A collider on
// an object with a Rigidbody above it (itself or an ancestor; the nearest one wins)
// moves with that body and is part of its shape; without one it is static scenery.
// Colliders join the physics world while enabled on an active object, and leave it
// (ending their contacts with Exit callbacks at once) when disabled, deactivated or
// destroyed. Triggers report overlaps instead of pushing things apart.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/graphics/Mesh.h"  // Bounds
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace wk {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class ContactDispatcher;
struct ColliderState;
}  // namespace detail

enum class ColliderType { Box, Sphere, Capsule, Terrain };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderType type() const { return type_; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // World-space box around the collider; empty (zero extents at the object) while the
    // collider is not in the world.
    Bounds bounds() const;
    // The nearest enabled Rigidbody on this object or above it, or null for scenery.
    Rigidbody* attachedRigidbody() const;
    // Closest point of the collider's bounds to `p` (p itself when inside).
    Vec3 ClosestPointOnBounds(const Vec3& p) const;

    // True while the collider takes part in the simulation.
    bool inWorld() const;

protected:
    explicit Collider(ColliderType type);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this when their shape parameters change.
    void ShapeChanged();
    // Local box (around the collider's object origin, before scale) the shape fills.
    virtual void LocalBox(Vec3& center, Vec3& halfExtents) const = 0;

private:
    friend class PhysicsWorld;
    friend class detail::ContactDispatcher;

    ColliderType type_;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::ColliderState> state_;  // owned here, managed by the world
};

}  // namespace wk
