/*
 * Keeps a body's settings in fields that outlive its time in the simulation, and forwards them to
 * a Bullet body while state_ exists. Enabling registers it with the engine's world; disabling or
 * destroying takes it out. Setters that alter mass, kinematic mode, gravity or centre of mass only
 * store the value and notify the world through Changed(), while velocities and constraints go
 * straight to Bullet. Calls that depend on the built body pass through Ready() first, which
 * flushes that pending work.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/scene/Engine.h"

namespace wk {

using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {
// Gives 0 for a frozen axis and 1 for a free one, to multiply into a vector: with only Y frozen,
// (3, 4, 5) becomes (3, 0, 5).
Vec3 LinearMask(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return {HasAny(c, RC::FreezePositionX) ? 0.0f : 1.0f, HasAny(c, RC::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}
Vec3 AngularMask(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return {HasAny(c, RC::FreezeRotationX) ? 0.0f : 1.0f, HasAny(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_ && state_) world_->RemoveBody(*this);
}

// Tests state_ again, so a body that no longer has one is not removed a second time.
void Rigidbody::OnDestroy() {
    if (world_ && state_) world_->RemoveBody(*this);
}

// Relies on world_ being set whenever state_ is. It is const, yet may trigger building work in the
// world, so a plain getter can cost more than a read.
bool Rigidbody::Ready() const {
    if (!state_) return false;
    // Mass, shape and centre of mass are built lazily; reads and pushes need them now.
    world_->Flush();
    // Looks at state_ afresh, as the flush ran in between.
    return state_ != nullptr;
}

void Rigidbody::Changed() {
    if (world_ && state_) world_->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated test also refuses NaN, which a plain mass <= 0 would let through.
    if (!(mass > 0.0f)) {
        Log::Warning(Str() << "Rigidbody on '" << gameObject().name() << "': mass must be above 0 (got " << mass
                           << "); use isKinematic for a body nothing can push. Mass kept at " << mass_);
        return;
    }
    mass_ = mass;
    Changed();
}

Vec3 Rigidbody::velocity() const { return state_ ? ToVec(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    // Bullet's linear factor does not filter a velocity that is set directly, so frozen axes are
    // cleared here.
    const Vec3 masked = v * LinearMask(constraints_);
    velocity_ = masked;
    if (!state_) return;
    state_->body->setLinearVelocity(ToBt(masked));
    // A sleeping body would not move with its new velocity until woken. Setting zero leaves a
    // sleeper asleep, and kinematic bodies are not woken here.
    if (!isKinematic_ && masked != Vec3{0.0f}) state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return state_ ? ToVec(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    const Vec3 masked = w * AngularMask(constraints_);
    angularVelocity_ = masked;
    if (!state_) return;
    state_->body->setAngularVelocity(ToBt(masked));
    if (!isKinematic_ && masked != Vec3{0.0f}) state_->body->activate(true);
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f)) {
        Log::Warning(Str() << "Rigidbody on '" << gameObject().name() << "': drag must be 0 or more (got " << drag
                           << "); drag kept");
        return;
    }
    drag_ = drag;
    // The negative value can match no real time step, so it marks the stored damping as stale.
    if (state_) state_->dampingDt = -1.0f;  // recomputed at the next step
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f)) {
        Log::Warning(Str() << "Rigidbody on '" << gameObject().name() << "': angular drag must be 0 or more (got "
                           << drag << "); angular drag kept");
        return;
    }
    angularDrag_ = drag;
    if (state_) state_->dampingDt = -1.0f;
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again returns early, so the world gets no needless change notice.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (!state_) {
        // Without a Bullet body the stored velocities are the ones the getters report, so the mask
        // is applied to them.
        velocity_ *= LinearMask(c);
        angularVelocity_ *= AngularMask(c);
        return;
    }
    btRigidBody& body = *state_->body;
    const Vec3 lin = LinearMask(c), ang = AngularMask(c);
    body.setLinearFactor(ToBt(lin));
    body.setAngularFactor(ToBt(ang));
    // Bullet's factors only filter forces and impulses; motion already under way stops too.
    body.setLinearVelocity(ToBt(ToVec(body.getLinearVelocity()) * lin));
    body.setAngularVelocity(ToBt(ToVec(body.getAngularVelocity()) * ang));
}

Vec3 Rigidbody::centerOfMass() const {
    if (hasCenterOfMass_ || !Ready()) return centerOfMass_;
    const Vec3 s = transform().lossyScale();
    const Vec3 o = state_->comOffset;
    // comOffset carries the object's scale, so dividing by it gives local units: an offset of 2 at
    // scale 4 is 0.5. An axis scaled to zero yields 0 instead of a division by zero.
    return {s.x != 0.0f ? o.x / s.x : 0.0f, s.y != 0.0f ? o.y / s.y : 0.0f, s.z != 0.0f ? o.z / s.z : 0.0f};
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    hasCenterOfMass_ = true;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    hasCenterOfMass_ = false;
    // Zero puts the centre at the object's origin, which centerOfMass() reports until a body is
    // ready.
    centerOfMass_ = Vec3{0.0f};
    Changed();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (Ready()) return ToVec(state_->body->getWorldTransform().getOrigin());
    return transform().TransformPoint(centerOfMass_);
}

Vec3 Rigidbody::position() const {
    if (!Ready()) return transform().position();
    const btTransform& w = state_->body->getWorldTransform();
    // Bullet places a body's origin at its centre of mass, so the rotated offset is taken off to
    // get the object's position. Unrotated, a centre at (0, 5, 0) with offset (0, 1, 0) gives (0,
    // 4, 0).
    return ToVec(w.getOrigin()) - ToQuat(w.getRotation()) * state_->comOffset;
}

Quat Rigidbody::rotation() const {
    if (!Ready()) return transform().rotation();
    return glm::normalize(ToQuat(state_->body->getWorldTransform().getRotation()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Ready()) {
        Log::Warning(Str() << "AddForce on '" << gameObject().name() << "' ignored: the rigidbody is not in the "
                           << "physics world (enable it and activate its object first)");
        return;
    }
    if (isKinematic_) return;  // code moves kinematic bodies; forces don't
    btRigidBody& body = *state_->body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        // Bullet divides force by mass, so multiplying first cancels it: acceleration 3 on mass 2
        // is applied as force 6.
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            // Writes the velocity directly, bypassing Bullet's linear factor, hence the mask.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force * LinearMask(constraints_)));
            break;
    }
    body.activate(true);
}

// Turns the force from the body's axes to world axes; AddForce then does the checks and the
// warning.
void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Ready()) {
        Log::Warning(Str() << "AddTorque on '" << gameObject().name() << "' ignored: the rigidbody is not in the "
                           << "physics world (enable it and activate its object first)");
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = *state_->body;
    const btVector3 t = ToBt(torque);
    // Mass-free modes go through the inertia, so every shape turns alike.
    auto inertiaTimes = [&](const btVector3& v) {
        const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
        // A singular tensor cannot be inverted, so the torque becomes zero instead of dividing by
        // a zero determinant.
        return inv.determinant() != 0.0f ? inv.inverse() * v : btVector3(0, 0, 0);
    };
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: body.applyTorque(inertiaTimes(t)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque * AngularMask(constraints_)));
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!Ready()) {
        Log::Warning(Str() << "AddForceAtPosition on '" << gameObject().name() << "' ignored: the rigidbody is not "
                           << "in the physics world (enable it and activate its object first)");
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = *state_->body;
    // Bullet expects the lever arm from the centre of mass in world axes, not the world point
    // itself.
    const btVector3 rel = ToBt(worldPoint) - body.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body.applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: body.applyForce(ToBt(force * mass_), rel); break;
        case ForceMode::Impulse: body.applyImpulse(ToBt(force), rel); break;
        // Sent as an impulse so the off-centre push also adds spin. A change of 3 on mass 2 is
        // impulse 6, which moves the centre by 3 again.
        case ForceMode::VelocityChange: body.applyImpulse(ToBt(force * mass_), rel); break;
    }
    body.activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!Ready()) return velocity_;
    const btRigidBody& body = *state_->body;
    // Adds the spin's share to the linear velocity: turning at (0, 0, 2), a point (1, 0, 0) from
    // the centre gains (0, 2, 0).
    return ToVec(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getWorldTransform().getOrigin()));
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!state_) {
        Log::Warning(Str() << "MovePosition on '" << gameObject().name() << "' ignored: the rigidbody is not in the "
                           << "physics world; set the transform instead");
        return;
    }
    // Only records the target, so position() does not change here, and a later call before it is
    // used replaces it.
    state_->hasMove = true;
    state_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!state_) {
        Log::Warning(Str() << "MoveRotation on '" << gameObject().name() << "' ignored: the rigidbody is not in the "
                           << "physics world; set the transform instead");
        return;
    }
    // hasMove covers position and rotation together, so a lone rotation needs a position target
    // too, and the current one holds the body in place. This must run before hasMove is set, or a
    // target from MovePosition could not be told apart and kept.
    if (!state_->hasMove) state_->movePosition = position();
    state_->hasMove = true;
    state_->hasMoveRotation = true;
    state_->moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    btRigidBody& body = *state_->body;
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_ && !isKinematic_) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state_ && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace wk
