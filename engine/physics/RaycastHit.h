// RaycastHit: the result of a ray or sphere cast against the colliders of the world.
#pragma once

#include "engine/math/Math.h"

namespace wk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};       // world position of the hit (for a sphere cast, the touching point)
    Vec3 normal{0.0f};      // unit surface normal, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin (for a sphere cast, how far the sphere travelled)
    Collider* collider = nullptr;
    int triangleIndex = -1;  // terrain triangle that was hit, -1 otherwise

    Rigidbody* rigidbody() const;
    // The hit rigidbody's transform if the collider has one, else the collider's.
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace wk
