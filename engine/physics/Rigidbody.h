// Rigidbody: puts an object under the physics simulation. Its shape is made of the
// colliders on the object and on its children (down to the next Rigidbody). A dynamic
// body is moved by gravity, forces and contacts, and its pose is written back to the
// transform after each fixed step; a kinematic body is moved by code (MovePosition,
// MoveRotation or its transform) and pushes dynamic bodies without being pushed.
// Setting the transform of a dynamic body teleports it.
//
// Values set while the body is not in the world (inactive object, disabled component)
// are kept and applied when it joins.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace wk {

class PhysicsWorld;
namespace detail {
class ContactDispatcher;
struct BodyState;
}  // namespace detail

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);

    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    // Centre of mass in the object's local space. By default it is the volume-weighted
    // centre of the body's colliders; setting it fixes it there.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    // The simulated pose (the same as the transform right after a step).
    Vec3 position() const;
    Quat rotation() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point (linear plus the spin's share).
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    // Moves a kinematic body over the next step, pushing what is in the way; on a
    // dynamic body it teleports.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    bool inWorld() const { return state_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class detail::ContactDispatcher;

    void Changed();      // mass properties, kind or centre of mass changed
    bool Ready() const;  // in the world, with pending changes built

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool hasCenterOfMass_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 centerOfMass_{0.0f};
    // Kept while out of the world, applied on joining.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace wk
