// Collision: what a behaviour is told about a contact in OnCollisionEnter/Stay/Exit.
// It describes the other side; the contact points are valid only during the callback
// (they live in a buffer the physics world reuses every step).
#pragma once

#include <cstddef>
#include <span>

#include "engine/math/Math.h"

namespace wk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, if it has one
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other rigidbody's transform, else the other collider's
    // Other side's velocity minus this side's, as they were before the step.
    Vec3 relativeVelocity{0.0f};
    // Total impulse the solver applied at the contacts this step (along the normals).
    Vec3 impulse{0.0f};
    std::span<const ContactPoint> contacts;  // empty in OnCollisionExit

    std::size_t contactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(std::size_t i) const { return contacts[i]; }
};

}  // namespace wk
