// Private to engine/physics: the Bullet-side state behind colliders and rigidbodies,
// and the conversions between our math types and Bullet's. Game code never sees this.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

namespace detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

enum class BodyKind : std::uint8_t { None, Kinematic, Dynamic };

struct BodyState;

// What the pair filter and the contact gathering know about one Bullet object; it is
// the object's user pointer.
struct ObjectInfo {
    Collider* single = nullptr;  // the collider of an own object, or of a one-shape body
    BodyState* body = nullptr;   // set on a rigidbody's object
    std::uint64_t ownerKey = 0;  // objects sharing a key never pair (a body and its triggers)
    int layer = 0;
    BodyKind kind = BodyKind::None;
    bool trigger = false;

    // The collider behind a contact or hit on child `index` of this object.
    Collider* Resolve(int index) const;
};

// The behaviours of one object, cached for callbacks. It is checked against the object's
// component ids before each use, so added or removed components are noticed without a
// type test per step.
class Receivers {
public:
    // Returns the current list for `object`.
    const std::vector<Behaviour*>& For(GameObject& object);

private:
    std::vector<std::uint64_t> ids_;
    std::vector<Behaviour*> list_;
};

struct ColliderState {
    Rigidbody* owner = nullptr;  // the body whose shape this collider is part of (or follows, if a trigger)
    // Own Bullet object for scenery and for triggers; null while part of a body's shape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<float> terrainHeights;  // the heights a terrain shape reads (Bullet keeps a pointer)
    ObjectInfo info;
    std::uint64_t syncedVersion = ~0ull;
    Vec3 builtScale{1.0f};
    bool shapeDirty = true;
    bool inWorld = false;  // the own object is in the Bullet world
    bool removed = false;  // left the world; kept only until callbacks in flight finish
    Receivers receivers;
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  // single shape, or the compound
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Collider*> colliders;          // in child order (a compound's child index)
    std::vector<std::uint64_t> childVersions;  // transform versions the child frames were built from
    std::vector<Collider*> nextColliders;      // scratch for the registration flush
    ObjectInfo info;
    Vec3 comOffset{0.0f};  // centre of mass from the object's origin, in its rotated frame (scaled)
    Vec3 builtScale{1.0f};
    std::uint64_t syncedVersion = ~0ull;
    Vec3 preStepVelocity{0.0f};
    bool wasActive = false;
    bool inWorld = false;
    bool shapeDirty = true;
    bool compound = false;
    bool hasMove = false;
    bool hasMoveRotation = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float dampingDt = 0.0f;  // the step the damping factors were computed for
    Receivers receivers;
};

}  // namespace detail
}  // namespace wk
