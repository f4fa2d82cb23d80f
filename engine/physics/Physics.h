// Physics: static entry points to the current engine's PhysicsWorld, so game code can
// ray cast or change the layer matrix without holding the world. See PhysicsWorld.h
// for what each call does.
#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace wk {

class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;
    static constexpr LayerMask kDefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
    static constexpr LayerMask kAllLayers = Layers::kAll;

    // The current engine's world (added on first use); asserts that an engine exists.
    static PhysicsWorld& World();

    static Vec3 gravity() { return World().gravity(); }
    static void SetGravity(const Vec3& g) { World().SetGravity(g); }

    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { World().IgnoreLayerCollision(a, b, ignore); }
    static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

    static void SyncTransforms() { World().SyncTransforms(); }

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    // The same with the distance and mask first.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    // Whether anything is hit, when the hit itself doesn't matter.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit hit;
        return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().Raycast(from, to - from, hit, glm::length(to - from), layerMask, triggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              LayerMask layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore) {
        std::vector<Collider*> out;
        World().OverlapSphere(center, radius, out, layerMask, triggers);
        return out;
    }
    // Fills `out` (cleared first) and returns how many; reuse `out` to avoid allocating.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& out,
                                     LayerMask layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) {
        World().OverlapSphere(center, radius, out, layerMask, triggers);
        return static_cast<int>(out.size());
    }
    static bool CheckSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().CheckSphere(center, radius, layerMask, triggers);
    }
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore) {
        return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
    }
};

}  // namespace wk
