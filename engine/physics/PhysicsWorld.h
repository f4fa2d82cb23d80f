// PhysicsWorld: the engine system that owns one Engine's Bullet world. Each fixed step
// it pushes transforms that code moved into the simulation, steps it once by the fixed
// delta, writes the poses of moving bodies back to their transforms, and then delivers
// contact and trigger callbacks in a fixed order (pairs sorted by instance id).
//
// Contact rules, as in the familiar engines: two colliders touch only if at least one
// of them belongs to a dynamic Rigidbody, their layers collide in the matrix, and they
// belong to different bodies. Trigger callbacks need a Rigidbody (dynamic or kinematic)
// on at least one side; a trigger never pairs with plain scenery. Colliders of one body
// on child objects collide with the layer of the body's object. Callbacks go to every
// behaviour of the collider's object and, when the body sits higher up, of the body's
// object too (disabled behaviours included, as the familiar engines do). A collider that
// leaves the world ends its contacts with Exit callbacks right away.
//
// Queries first bring the world up to date with moved transforms (autoSyncTransforms).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Layers.h"

namespace wk {

class Collider;
class Engine;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, added on first use.
    static PhysicsWorld& Of(Engine& engine);

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Layer collision matrix (symmetric); all pairs collide by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Contact solver passes per step (fewer is faster, stacks get softer).
    int solverIterations() const;
    void SetSolverIterations(int iterations);

    bool autoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool on) { autoSync_ = on; }
    // Pushes moved transforms and added or changed colliders into the simulation now.
    void SyncTransforms();

    // Queries. Only colliders in the world (enabled, on active objects) are seen.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first (one per collider).
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders overlapping the sphere, in instance-id order; `out` is cleared first.
    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                       LayerMask layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckSphere(const Vec3& center, float radius, LayerMask layerMask = Layers::kAll,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Sweeps a sphere along the ray; the first collider it would touch.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore);

    // Engine hooks.
    void FixedStep(float dt) override;

    // How many colliders and bodies are in the world (tools and tests).
    int colliderCount() const;
    int bodyCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;

    // Registration, driven by the components' enable/disable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);

    void Prepare();  // flush registrations, then sync transforms if asked to
    void Flush();    // builds what registrations and shape changes left pending

    std::unique_ptr<Impl> impl_;
    bool autoSync_ = true;
};

}  // namespace wk
