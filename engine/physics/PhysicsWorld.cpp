/*
 * Keeps a Bullet dynamics world in step with the scene's colliders and rigidbodies. Registration
 * calls only edit lists and set dirty flags; Flush later builds the Bullet objects, giving a solid
 * collider to the nearest body above it and a trigger or scenery its own object. A fixed step
 * flushes, copies moved transforms in, simulates, writes poses back and then dispatches contacts,
 * and that order matters. Queries flush first as well, then filter hits per collider. ObjectInfo,
 * hung on each Bullet object as its user pointer, links a hit or pair back to the components.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/physics/detail/CapsuleTerrainAlgorithm.h"
#include "engine/physics/detail/ContactDispatcher.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/scene/Engine.h"

namespace wk {

using detail::BodyKind;
using detail::BodyState;
using detail::ColliderState;
using detail::ObjectInfo;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {

// Rays and sweeps are cut to this length, so an infinite maxDistance still gives finite end points
// and a usable hit fraction.
constexpr float kMaxRayLength = 100000.0f;
// Speed limits passed to setSleepingThresholds, linear in metres and angular in radians per
// second; a body must stay below both before Bullet lets it sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Surfaces in contact average their friction and bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Decides which Bullet objects may touch at all: the layer matrix, the one-body rule and
// the familiar rules on static and kinematic pairs. Runs when broadphase boxes meet, so
// changes of layers or of the matrix re-add the objects concerned.
struct PairFilter final : btOverlapFilterCallback {
    // Points at Impl's matrix: row a, bit b is set while layers a and b may touch. The Impl
    // constructor must set it before a pair is tested.
    const std::array<std::uint32_t, Layers::kCount>* matrix = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* a = static_cast<const ObjectInfo*>(o0->getUserPointer());
        const auto* b = static_cast<const ObjectInfo*>(o1->getUserPointer());
        // Equal owner keys mean two parts of one rigidbody, such as a trigger riding on a body and
        // that body's own solid shape, and these must not report each other.
        if (!a || !b || a->ownerKey == b->ownerKey) return false;
        // Scenery never pairs with scenery, not even when one of the two is a trigger.
        if (a->kind == BodyKind::None && b->kind == BodyKind::None) return false;
        // Two solid objects need at least one dynamic side, since otherwise neither could be
        // pushed. A kinematic body against a wall is dropped here, but against a trigger it
        // passes.
        if (!a->trigger && !b->trigger && a->kind != BodyKind::Dynamic && b->kind != BodyKind::Dynamic) return false;
        // Reading one row is enough because IgnoreLayerCollision writes both halves of the matrix.
        // With a on layer 8 and b on layer 9, this tests bit 9 of row 8.
        return (((*matrix)[static_cast<std::size_t>(a->layer)] >> b->layer) & 1u) != 0;
    }
};

// Compares what the pair filter and the queries read. Flush re-adds an object when this is false,
// because Bullet keeps pairs it has already accepted or refused.
bool SameInfo(const ObjectInfo& x, const ObjectInfo& y) {
    return x.single == y.single && x.body == y.body && x.ownerKey == y.ownerKey && x.layer == y.layer &&
           x.kind == y.kind && x.trigger == y.trigger;
}

// Tests the collider's own layer and trigger flag, not its body's, so children of one body on
// different layers are told apart by a query mask.
bool Wanted(const Collider& c, LayerMask mask, QueryTriggers triggers) {
    if (!(mask & Layers::Bit(c.gameObject().layer()))) return false;
    return triggers == QueryTriggers::Collide || !c.isTrigger();
}

// Cheap broadphase-level rejection for queries; compound bodies are filtered per child.
bool ObjectWanted(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) {
    const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return false;
    // A compound's children may sit on different layers, so one answer can't serve them; let it
    // through and leave the choice to addSingleResult, which knows the child hit.
    if (info->body && info->body->compound) return true;
    return info->single && Wanted(*info->single, mask, triggers);
}

// The collider behind a query hit; `index` is the compound child or triangle index.
Collider* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    // Bullet reports a compound's child index in m_triangleIndex. A plain convex shape comes
    // without shape info, and -1 then stands for no index.
    const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    return info->Resolve(shapeInfo ? shapeInfo->m_triangleIndex : -1);
}

// The same Bullet field holds a child index for compounds, so it is passed on as a triangle only
// for terrain; other hits give -1.
int TriangleOf(const Collider* c, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    return (c && c->type() == ColliderType::Terrain && shapeInfo) ? shapeInfo->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit of a ray. m_closestHitFraction starts at 1, the ray's end, and
// shrinks with each hit taken, which lets Bullet skip whatever lies further away.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};
    int triangle = -1;

    ClosestRay(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction for a refused hit keeps the ray going, so a collider on
        // an unwanted layer doesn't hide the one behind it.
        if (!c || !Wanted(*c, mask, triggers) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        triangle = TriangleOf(c, r.m_localShapeInfo);
        // Bullet hands over the normal in either world or object space and says which by the flag;
        // a local one is turned by the object's rotation.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers one hit per collider along the whole ray. The closest fraction is never lowered, since
// Bullet would then drop the hits beyond it.
struct AllRay final : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Hit> hits;

    AllRay(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || !Wanted(*c, mask, triggers)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        // A collider can be reported more than once, for instance by several terrain triangles,
        // and only its nearest hit stays: fractions 0.6 and then 0.3 leave a single entry at 0.3.
        for (Hit& h : hits) {
            if (h.collider != c) continue;
            if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, n, TriangleOf(c, r.m_localShapeInfo)};
            return m_closestHitFraction;
        }
        hits.push_back({c, r.m_hitFraction, n, TriangleOf(c, r.m_localShapeInfo)});
        return m_closestHitFraction;  // keep the whole ray
    }
};

// Collects the distinct colliders touching a temporary query object. The caller owns both the
// query and the output list, which must outlive the contact test.
struct Overlap final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*>* out;
    bool stopAtFirst = false;

    Overlap(const btCollisionObject* q, LayerMask m, QueryTriggers t, std::vector<Collider*>* o)
        : query(q), mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once something is found, the remaining candidates are refused before their shapes are
        // tested. This can't interrupt an object already being tested, so the list may still hold
        // several colliders.
        if (stopAtFirst && !out->empty()) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && ObjectWanted(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the two objects in either order, so the query is recognised by its
        // address and the index is taken from the other side.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* o = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        if (!info) return 0;
        Collider* c = info->Resolve(firstIsQuery ? index1 : index0);
        if (!c || !Wanted(*c, mask, triggers)) return 0;
        // Each contact point arrives as a separate call, so a collider touched at four points
        // would otherwise be listed four times.
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

// The sweep counterpart of ClosestRay: it narrows to the nearest accepted hit, and also keeps the
// contact point, which can't be worked out from the distance alone when the moving shape has a
// radius.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    int triangle = -1;

    ClosestSweep(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c || !Wanted(*c, mask, triggers) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        triangle = TriangleOf(c, r.m_localShapeInfo);
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

// Owns the Bullet world and does the work behind PhysicsWorld. The member order matters: the
// create functions and the config, dispatcher, broadphase and solver come before the world that
// uses them by pointer, so they are built earlier and destroyed later.
struct PhysicsWorld::Impl {
    detail::CapsuleTerrainAlgorithm::CreateFunc capsuleTerrain;
    detail::CapsuleTerrainAlgorithm::CreateFunc terrainCapsule;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::array<std::uint32_t, Layers::kCount> matrix{};
    // Registered components, in the order they joined (this order is the compound child
    // order and the pair order within Bullet, so it must not depend on addresses).
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    detail::ContactDispatcher contacts;
    // Set by whatever changes membership, ownership, shapes or settings; Flush does nothing
    // without it, so a change that doesn't set it goes unnoticed.
    bool structureDirty = false;
    // Asks the next Flush to re-add everything so that pairs are filtered afresh. It has no effect
    // unless structureDirty is set too.
    bool proxiesDirty = false;

    Impl() {
        // Bullet picks an algorithm by the ordered pair of shape types, so capsule against terrain
        // is registered both ways round, with this one told that its arguments are swapped.
        terrainCapsule.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &capsuleTerrain);
        dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &terrainCapsule);
        // All bits set: each layer touches all layers until IgnoreLayerCollision clears a pair.
        matrix.fill(~0u);
        filter.matrix = &matrix;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Only active objects get new boxes each step; scenery is updated when moved.
        world.setForceUpdateAllAabbs(false);
        btContactSolverInfo& si = world.getSolverInfo();
        si.m_numIterations = 4;
        // Split impulse resolves penetration apart from the real velocities, so pushing
        // overlapping bodies apart doesn't leave them with extra speed.
        si.m_splitImpulse = true;
        // These two callbacks are Bullet globals, so they apply to each Bullet world in the
        // process, not just to this one.
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    // ---- registration flush ----

    static Rigidbody* FindOwner(const Collider& c) {
        // Walks from the collider's own object up to the root and takes the first Rigidbody that
        // has a state. RemoveBody moves that state away, so a body that has left the world is
        // passed over and one further up can win.
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (const auto& comp : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state_) return rb;
        return nullptr;
    }

    // Takes the collider's separate object out of the world and frees it. The order counts: the
    // world refers to the object and the object to the shape, so each is released before what it
    // uses. Calling it with nothing built is harmless.
    void RemoveOwnObject(ColliderState& st) {
        if (st.object && st.inWorld) world.removeCollisionObject(st.object.get());
        st.inWorld = false;
        st.object.reset();
        st.shape.reset();
        st.terrainHeights.clear();
    }

    static void PlaceOwn(const Collider& c, ColliderState& st) {
        if (c.type() == ColliderType::Terrain) {
            // Terrain is placed with no rotation, so only its origin follows the collider.
            st.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(detail::TerrainOrigin(c))));
            return;
        }
        const Transform& t = c.transform();
        // The shape is built around its own middle, so the object sits at the collider's local
        // centre carried into world space, not at the transform's position.
        st.object->setWorldTransform(ToBt(t.TransformPoint(detail::LocalCenter(c)), t.rotation()));
    }

    // Builds shape and object from scratch but doesn't add them to the world; AddOwnObject has to
    // follow. The scale is baked into the shape, and builtScale lets SyncIn notice that a new
    // scale needs a new shape.
    void BuildOwnObject(Collider& c, ColliderState& st) {
        RemoveOwnObject(st);
        st.builtScale = c.transform().lossyScale();
        st.shape = detail::BuildShape(c, st.builtScale, st.terrainHeights);
        st.object = std::make_unique<btCollisionObject>();
        st.object->setCollisionShape(st.shape.get());
        st.object->setUserPointer(&st.info);
        st.shapeDirty = false;
    }

    // Adds the object, or takes it out and adds it again, which discards its old pairs and has the
    // filter asked anew. The caller must have set st.info and built the object first.
    void AddOwnObject(Collider& c, ColliderState& st) {
        btCollisionObject& o = *st.object;
        if (st.inWorld) world.removeCollisionObject(&o);
        // Only triggers reach this with an owner, since Flush folds a body's solid colliders into
        // the body's shape. They follow the body as kinematic objects; anything else here is
        // static.
        int flags = st.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setFriction(c.material().friction);
        o.setRestitution(c.material().bounciness);
        // Placed before it is added, because Bullet computes the broadphase box on adding.
        PlaceOwn(c, st);
        world.addCollisionObject(&o, 1, -1);
        // Scenery sleeps (its box is updated only when moved); triggers riding on a body stay awake.
        o.forceActivationState(st.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        st.inWorld = true;
        st.syncedVersion = c.transform().version();
    }

    void ApplyDamping(const Rigidbody& rb, BodyState& b, float dt) {
        // The familiar drag scales velocity by (1 - drag*dt) per step; Bullet's damping d
        // scales it by (1-d)^dt, so d = 1 - (1 - drag*dt)^(1/dt).
        auto factor = [dt](float drag) {
            // No drag means no damping, and the test also keeps the 1/dt below from dividing by
            // zero.
            if (dt <= 0.0f || drag <= 0.0f) return 0.0f;
            // With drag 1 and dt 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636;
            // Bullet then scales by 0.364^0.02, which is 0.98 again. Drag 60 would give -0.2, so
            // the clamp makes it 0 and the body stops.
            const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
            return 1.0f - std::pow(keep, 1.0f / dt);
        };
        b.body->setDamping(factor(rb.drag_), factor(rb.angularDrag_));
        b.dampingDt = dt;
    }

    // Copies the component's mass, constraints, gravity and drag to the Bullet body. It needs
    // b.shape and b.colliders to be current, because the inertia comes from them, and it runs
    // before the body is added, because Bullet and the pair filter look at the flags and kind
    // then.
    void ApplySettings(const Rigidbody& rb, BodyState& b) {
        btRigidBody& body = *b.body;
        if (rb.isKinematic_) {
            // Bullet treats mass 0 as infinite, so no impulse can move a kinematic body.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.colliders.empty()) {
                // A solid ball has inertia 0.4 * m * r²; with r = 0.5 that is 0.1 * m. The empty
                // shape used for a body without colliders can't supply one.
                const float i = 0.1f * rb.mass_;  // a half-metre ball
                inertia = btVector3(i, i, i);
            } else {
                b.shape->calculateLocalInertia(rb.mass_, inertia);
            }
            body.setMassProps(rb.mass_, inertia);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        body.updateInertiaTensor();
        const auto c = rb.constraints_;
        using RC = RigidbodyConstraints;
        // A factor of 0 cancels motion along that world axis and 1 leaves it free.
        body.setLinearFactor(btVector3(HasAny(c, RC::FreezePositionX) ? 0.0f : 1.0f,
                                       HasAny(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                                       HasAny(c, RC::FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(HasAny(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
                                        HasAny(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                                        HasAny(c, RC::FreezeRotationZ) ? 0.0f : 1.0f));
        if (rb.useGravity_ && !rb.isKinematic_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world.getGravity());
        } else {
            // The flag keeps the world from handing its gravity to this body when it is added or
            // when the world's gravity changes; the zero vector clears what it already had.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        // Before the first step no dt is known, so 0.02 stands in. SyncIn works the damping out
        // again as soon as a step comes with a different dt.
        ApplyDamping(rb, b, b.dampingDt > 0.0f ? b.dampingDt : 0.02f);
        body.setSleepingThresholds(kSleepLinear, kSleepAngular);
        b.info.kind = rb.isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
    }

    // Adds or re-adds the body so that its pairs are filtered anew. The group and mask arguments
    // decide nothing here, since PairFilter replaces Bullet's own test.
    void AddBodyToWorld(Rigidbody& rb, BodyState& b) {
        btRigidBody& body = *b.body;
        if (b.inWorld) world.removeRigidBody(&body);
        // Set before adding, because the filter reads the layer from info when pairs form.
        b.info.layer = rb.gameObject().layer();
        world.addRigidBody(&body, 1, -1);
        if (rb.isKinematic_) {
            // A kinematic body is moved from outside and must not fall asleep; a dynamic one
            // starts awake and may sleep later.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        b.inWorld = true;
    }

    // Marks the children's present transforms as already seen, so SyncIn moves a child shape only
    // after a later change. childVersions must already have one entry per collider.
    static void RecordChildVersions(BodyState& b) {
        for (std::size_t i = 0; i < b.colliders.size(); ++i) b.childVersions[i] = b.colliders[i]->transform().version();
    }

    // Gives the collider's pose as seen from the body's frame, whose origin is the centre of mass.
    // No scale appears in it, because the child shapes are built with theirs.
    static btTransform ChildFrame(const btTransform& bodyWorld, const Collider& c) {
        const Transform& t = c.transform();
        return bodyWorld.inverse() * ToBt(t.TransformPoint(detail::LocalCenter(c)), t.rotation());
    }

    // Gives the body a new shape, centre of mass and settings, then puts it back into the world.
    // The new collider list must be waiting in nextColliders, as it replaces the current one. The
    // btRigidBody itself is kept, and with it the velocities.
    void RebuildBody(Rigidbody& rb) {
        BodyState& b = *rb.state_;
        btRigidBody& body = *b.body;
        if (b.inWorld) {
            world.removeRigidBody(&body);
            b.inWorld = false;
        }
        b.colliders.swap(b.nextColliders);
        b.nextColliders.clear();

        const Transform& t = rb.transform();
        const Vec3 p = t.position();
        const Quat r = t.rotation();
        const Vec3 scale = t.lossyScale();
        const std::size_t n = b.colliders.size();

        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<Vec3> centres;
        // BuildShape needs somewhere to put terrain heights, but Flush never gives terrain an
        // owner, so nothing here depends on them.
        std::vector<float> heightsUnused;
        Vec3 weighted{0.0f};
        float volume = 0.0f;
        for (Collider* c : b.colliders) {
            const Vec3 s = c->transform().lossyScale();
            shapes.push_back(detail::BuildShape(*c, s, heightsUnused));
            centres.push_back(c->transform().TransformPoint(detail::LocalCenter(*c)));
            const float v = detail::Volume(*c, s);
            weighted += centres.back() * v;
            volume += v;
        }
        // An explicit centre of mass wins and is read in local, scaled units; otherwise it is the
        // volume-weighted mean of the collider centres, or the transform's position if there is no
        // volume. Volumes 1 and 3 at x = 0 and x = 4 give x = 12 / 4 = 3.
        Vec3 com = p;
        if (rb.hasCenterOfMass_)
            com = p + r * (rb.centerOfMass_ * scale);
        else if (volume > 0.0f)
            com = weighted / volume;
        // Kept in the body's unrotated frame but with scale included, so PlaceBody can add r *
        // comOffset and WriteBack can subtract it for whatever rotation the body has.
        b.comOffset = glm::inverse(r) * (com - p);
        const btTransform bodyWorld = ToBt(com, r);

        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        b.compound = false;
        if (n == 0) {
            shape = std::make_unique<btEmptyShape>();
        } else {
            // A lone collider that sits on the centre of mass and isn't turned needs no compound
            // around it. The absolute value of w is tested because q and -q are the same rotation.
            const btTransform first = ChildFrame(bodyWorld, *b.colliders[0]);
            const bool centred =
                first.getOrigin().length2() < 1e-10f && std::abs(first.getRotation().getW()) > 1.0f - 1e-6f;
            if (n == 1 && centred) {
                shape = std::move(shapes[0]);
            } else {
                // The first argument turns on Bullet's tree over the children, which is worth its
                // upkeep only with more than a few of them.
                auto compound = std::make_unique<btCompoundShape>(n > 4, static_cast<int>(n));
                for (std::size_t i = 0; i < n; ++i) {
                    // The compound keeps a bare pointer to the child, so ownership passes to
                    // children, which ends up in b.childShapes and must live as long as the
                    // compound.
                    compound->addChildShape(ChildFrame(bodyWorld, *b.colliders[i]), shapes[i].get());
                    children.push_back(std::move(shapes[i]));
                }
                shape = std::move(compound);
                b.compound = true;
            }
        }
        // The body is pointed at the new shape before the assignment below frees the old one.
        body.setCollisionShape(shape.get());
        b.shape = std::move(shape);
        b.childShapes = std::move(children);
        b.childVersions.assign(n, 0);
        RecordChildVersions(b);
        b.builtScale = scale;

        // A Bullet body has a single friction and restitution, so the collider that registered
        // first speaks for the whole body.
        const PhysicsMaterial mat = n > 0 ? b.colliders[0]->material() : PhysicsMaterial{};
        body.setFriction(mat.friction);
        body.setRestitution(mat.bounciness);
        b.info.single = n == 1 ? b.colliders[0] : nullptr;
        b.info.body = &b;
        b.info.ownerKey = rb.InstanceId();
        b.info.trigger = false;
        body.setUserPointer(&b.info);
        ApplySettings(rb, b);
        body.setWorldTransform(bodyWorld);
        // Setting both poses makes this a jump; with only the first set, Bullet would read the
        // difference as motion of a kinematic body.
        body.setInterpolationWorldTransform(bodyWorld);
        AddBodyToWorld(rb, b);
        b.shapeDirty = false;
        b.syncedVersion = t.version();
    }

    // Applies registrations and changes gathered since the last call. Colliders go first, since
    // they fill each body's nextColliders, and bodies second, comparing that list with the one
    // they were built from. Both loops follow registration order, which fixes the child order.
    void Flush() {
        if (!structureDirty) return;
        structureDirty = false;
        for (Rigidbody* rb : bodies) rb->state_->nextColliders.clear();
        for (Collider* c : colliders) {
            ColliderState& st = *c->state_;
            Rigidbody* owner = c->type() == ColliderType::Terrain ? nullptr : FindOwner(*c);
            st.owner = owner;
            if (owner && !c->isTrigger()) {
                BodyState& b = *owner->state_;
                // The collider's changed shape is now part of the body's, so the dirty mark moves
                // over to the body.
                if (st.shapeDirty) b.shapeDirty = true;
                b.nextColliders.push_back(c);
                // Drops the separate object the collider may have had as scenery or as a trigger,
                // which would otherwise remain in the world beside the body.
                RemoveOwnObject(st);
                st.shapeDirty = false;
                continue;
            }
            ObjectInfo want;
            want.single = c;
            // A trigger on a body shares the body's key, which is how PairFilter knows the two
            // belong together; scenery uses its own.
            want.ownerKey = owner ? owner->InstanceId() : c->InstanceId();
            want.layer = c->gameObject().layer();
            want.kind = owner ? (owner->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic) : BodyKind::None;
            want.trigger = c->isTrigger();
            bool readd = proxiesDirty || !st.inWorld;
            if (!st.object || st.shapeDirty) {
                BuildOwnObject(*c, st);
                readd = true;
            }
            if (!SameInfo(st.info, want)) readd = true;
            // Stored before AddOwnObject, because the filter reads it through the user pointer.
            st.info = want;
            if (readd) AddOwnObject(*c, st);
        }
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            // The list comparison catches colliders that joined, left or changed owner, and it is
            // sensitive to order as well as to membership.
            if (b.shapeDirty || proxiesDirty || !b.inWorld || b.nextColliders != b.colliders)
                RebuildBody(*rb);
            else
                b.nextColliders.clear();
        }
        proxiesDirty = false;
    }

    // ---- transform sync ----

    void PlaceBody(const Rigidbody& rb, BodyState& b) {
        // Moves the body to its transform without rebuilding, which is valid only while the scale
        // is unchanged. A dynamic body is woken so that it reacts to its new surroundings, and the
        // box is updated by hand because sleeping and static objects aren't refreshed by the step.
        const Transform& t = rb.transform();
        const Quat r = t.rotation();
        const btTransform frame = ToBt(t.position() + r * b.comOffset, r);
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        if (!rb.isKinematic_) b.body->activate(true);
        world.updateSingleAabb(b.body.get());
    }

    // Carries scene changes into Bullet: layers, transforms, moved child colliders and requested
    // moves. Version numbers tell what changed since the last sync. It relies on Flush having run,
    // so that each collider and body has its state built. With stepping false it leaves the data
    // recorded for a step alone.
    void SyncIn(bool stepping, float dt) {
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            btRigidBody& body = *b.body;
            if (rb->gameObject().layer() != b.info.layer) AddBodyToWorld(*rb, b);
            const Transform& t = rb->transform();
            if (t.version() != b.syncedVersion) {
                if (t.lossyScale() != b.builtScale) {
                    // RebuildBody swaps nextColliders in, and Flush leaves that list empty, so it
                    // has to be filled with the present colliders or the body would lose its
                    // shape.
                    b.nextColliders = b.colliders;
                    RebuildBody(*rb);
                } else {
                    PlaceBody(*rb, b);
                }
                b.syncedVersion = t.version();
            }
            if (b.compound) {
                bool moved = false;
                auto* compound = static_cast<btCompoundShape*>(b.shape.get());
                for (std::size_t i = 0; i < b.colliders.size(); ++i) {
                    const std::uint64_t v = b.colliders[i]->transform().version();
                    if (v == b.childVersions[i]) continue;
                    // The false puts off recomputing the compound's bounds, which is done once
                    // after the loop however many children moved.
                    compound->updateChildTransform(static_cast<int>(i),
                                                   ChildFrame(body.getWorldTransform(), *b.colliders[i]), false);
                    b.childVersions[i] = v;
                    moved = true;
                }
                if (moved) {
                    compound->recalculateLocalAabb();
                    world.updateSingleAabb(&body);
                }
            }
            if (b.hasMove) {
                // A move without a rotation keeps the transform's own. The target is a transform
                // position, so the centre-of-mass offset is added to get the Bullet pose.
                const Quat r = b.hasMoveRotation ? b.moveRotation : t.rotation();
                const btTransform frame = ToBt(b.movePosition + r * b.comOffset, r);
                body.setWorldTransform(frame);
                // A kinematic body keeps its last pose as the start of the motion, so Bullet
                // derives the velocity that pushes others; a dynamic body just teleports.
                if (!rb->isKinematic_) {
                    body.setInterpolationWorldTransform(frame);
                    body.activate(true);
                }
                world.updateSingleAabb(&body);
            }
            if (stepping) {
                // Taken before the solver changes it, as contacts report the velocities from
                // before the step.
                b.preStepVelocity = ToVec(body.getLinearVelocity());
                // Remembered so that WriteBack still copies the last pose of a body that falls
                // asleep during this very step.
                b.wasActive = body.isActive();
                if (b.dampingDt != dt) ApplyDamping(*rb, b, dt);
            }
        }
        for (Collider* c : colliders) {
            ColliderState& st = *c->state_;
            // A solid collider on a body has no object of its own; the loop above has already
            // dealt with it.
            if (!st.object) continue;
            if (c->gameObject().layer() != st.info.layer) {
                st.info.layer = c->gameObject().layer();
                AddOwnObject(*c, st);
                continue;
            }
            if (c->type() == ColliderType::Terrain) continue;
            const Transform& t = c->transform();
            if (t.version() == st.syncedVersion) continue;
            // A changed scale needs a new shape, while a plain move only needs a new pose and
            // broadphase box.
            if (t.lossyScale() != st.builtScale) {
                BuildOwnObject(*c, st);
                AddOwnObject(*c, st);
            } else {
                PlaceOwn(*c, st);
                world.updateSingleAabb(st.object.get());
            }
            st.syncedVersion = t.version();
        }
    }

    // Copies the results of the step to the transforms. After each write it records the new
    // versions, since SyncIn would otherwise take the engine's own write for a move by game code
    // and place the body again.
    void WriteBack() {
        for (Rigidbody* rb : bodies) {
            BodyState& b = *rb->state_;
            btRigidBody& body = *b.body;
            Transform& t = rb->transform();
            if (rb->isKinematic_) {
                // A kinematic body isn't simulated, so its transform changes only when a move was
                // requested, and then lands exactly on the target.
                if (b.hasMove) {
                    t.SetPositionAndRotation(b.movePosition, b.hasMoveRotation ? b.moveRotation : t.rotation());
                    b.syncedVersion = t.version();
                    RecordChildVersions(b);
                }
            } else if (b.wasActive || body.isActive()) {
                const btTransform& w = body.getWorldTransform();
                const Quat r = glm::normalize(ToQuat(w.getRotation()));
                // Bullet's origin is the centre of mass. With an offset of (0, 1, 0), no rotation
                // and the body at height 5, the transform goes to height 4.
                t.SetPositionAndRotation(ToVec(w.getOrigin()) - r * b.comOffset, r);
                b.syncedVersion = t.version();
                RecordChildVersions(b);
            }
            // A move request lasts for one step only, whether or not the body was kinematic.
            b.hasMove = false;
            b.hasMoveRotation = false;
        }
    }
};

// ---- PhysicsWorld -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    m.contacts.Clear();
    // Components may outlive the world by a moment (the engine frees objects after its
    // systems); detach them so they never reach into freed Bullet state.
    for (Collider* c : m.colliders) {
        // Bullet's world must let go of the object before the state that owns it is freed. The
        // same holds for the bodies below.
        if (c->state_->object && c->state_->inWorld) m.world.removeCollisionObject(c->state_->object.get());
        c->state_.reset();
        c->world_ = nullptr;
    }
    for (Rigidbody* rb : m.bodies) {
        if (rb->state_->inWorld) m.world.removeRigidBody(rb->state_->body.get());
        rb->state_.reset();
        rb->world_ = nullptr;
    }
    m.colliders.clear();
    m.bodies.clear();
}

// Returns the engine's world, creating it on the first call; the engine owns it from then on.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

Vec3 PhysicsWorld::gravity() const { return ToVec(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) { impl_->world.setGravity(ToBt(g)); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The layers are used as array index and shift count, so values outside the range must not get
    // past this point.
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning(Str() << "IgnoreLayerCollision(" << a << ", " << b << "): layers are 0..31; nothing changed");
        return;
    }
    auto& m = impl_->matrix;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both halves are written to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 of
        // row 8 and bit 8 of row 9.
        m[ua] &= ~(1u << b);
        m[ub] &= ~(1u << a);
    } else {
        m[ua] |= 1u << b;
        m[ub] |= 1u << a;
    }
    // The filter is asked only when boxes begin to overlap, so pairs that already exist would keep
    // the old rule unless the objects are re-added at the next Flush.
    impl_->proxiesDirty = true;
    impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, without a warning.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((impl_->matrix[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
    if (iterations < 1) {
        Log::Warning(Str() << "solver iterations must be at least 1 (got " << iterations << "); kept "
                           << solverIterations());
        return;
    }
    impl_->world.getSolverInfo().m_numIterations = iterations;
}

void PhysicsWorld::SyncTransforms() {
    // Flush comes first so that newly added components have Bullet objects for SyncIn to place.
    impl_->Flush();
    impl_->SyncIn(false, 0.0f);
}

void PhysicsWorld::Flush() { impl_->Flush(); }

// Runs before each query. Pending registrations are always applied, while transforms moved since
// the last sync are seen only if autoSync_ is on; otherwise the caller has to use SyncTransforms.
void PhysicsWorld::Prepare() {
    impl_->Flush();
    if (autoSync_) impl_->SyncIn(false, 0.0f);
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.Flush();
    m.SyncIn(true, dt);
    // With zero substeps allowed, Bullet makes one step of exactly dt and carries no remainder
    // over. A dt of 0 skips the simulation, yet syncing and contact handling still run.
    if (dt > 0.0f) m.world.stepSimulation(dt, 0, dt);
    // The transforms are written before the contacts are dispatched, so callbacks find objects
    // where the step left them.
    m.WriteBack();
    m.contacts.Gather(m.dispatcher);
    m.contacts.Dispatch();
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& m = *impl_;
    // Already registered, so a second call changes nothing; a state marked as removed doesn't
    // count.
    if (c.state_ && !c.state_->removed) return;
    // Re-enabled from inside its own Exit callbacks: the old state is still in flight.
    if (c.state_) m.contacts.Retire(std::move(c.state_));
    // No Bullet object is made yet; the next Flush finds the owner and decides whether the
    // collider needs one.
    c.state_ = std::make_unique<ColliderState>();
    c.state_->info.single = &c;
    c.world_ = this;
    m.colliders.push_back(&c);
    m.structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    Impl& m = *impl_;
    ColliderState* st = c.state_.get();
    if (!st || st->removed) return;
    // Marked before any callback can run, so that AddCollider, called from an Exit callback, sees
    // that this registration has ended.
    st->removed = true;
    std::erase(m.colliders, &c);
    m.RemoveOwnObject(*st);
    m.structureDirty = true;
    m.contacts.OnColliderRemoved(c);
    // If a callback enabled the collider again, AddCollider has already retired the old state and
    // c.state_ is a new one, which must stay.
    if (c.state_.get() == st) m.contacts.Retire(std::move(c.state_));
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.state_ || c.state_->removed) return;
    // Only marks the shape; several changes between two flushes cost a single rebuild.
    c.state_->shapeDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (rb.state_) return;
    auto b = std::make_unique<BodyState>();
    // Neither a motion state nor a shape is given: SyncIn and WriteBack carry the poses, and
    // RebuildBody supplies the shape before the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, nullptr);
    b->body = std::make_unique<btRigidBody>(info);
    // The component's stored velocities are put in, so a body that was removed and added again
    // goes on at the speed RemoveBody saved.
    b->body->setLinearVelocity(ToBt(rb.velocity_));
    b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.state_ = std::move(b);
    rb.world_ = this;
    m.bodies.push_back(&rb);
    m.structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    BodyState* b = rb.state_.get();
    if (!b) return;
    // Read back while the Bullet body still exists, because the component has only its own fields
    // to go by once the state is gone.
    rb.velocity_ = ToVec(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToVec(b->body->getAngularVelocity());
    if (b->inWorld) m.world.removeRigidBody(b->body.get());
    b->inWorld = false;
    std::erase(m.bodies, &rb);
    // The owner pointers would dangle until the next Flush, which then looks for another body
    // further up or turns the colliders into scenery.
    for (Collider* c : m.colliders)
        if (c->state_->owner == &rb) c->state_->owner = nullptr;
    m.structureDirty = true;
    m.contacts.Retire(std::move(rb.state_));
}

// Changed settings go the same way as a changed shape, through a full rebuild, since that is where
// ApplySettings is called.
void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->shapeDirty = true;
    impl_->structureDirty = true;
}

// ---- queries --------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask layerMask, QueryTriggers triggers) {
    hit = RaycastHit{};
    const Vec3 dir = math::Normalized(direction);
    // Normalized returns exactly zero for a direction too short to use. The negated comparison
    // also turns away a NaN distance.
    if (dir == Vec3{0.0f} || !(maxDistance > 0.0f)) return false;
    Prepare();
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(layerMask, triggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // The fraction is a share of the shortened length, not of maxDistance: a fraction of 0.2 on a
    // 50-unit ray is a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = math::Normalized(ToVec(cb.normal));
    hit.triangleIndex = cb.triangle;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    const Vec3 dir = math::Normalized(direction);
    if (dir == Vec3{0.0f} || !(maxDistance > 0.0f)) return out;
    Prepare();
    const float length = std::min(maxDistance, kMaxRayLength);
    AllRay cb(layerMask, triggers);
    impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    for (const auto& h : cb.hits) {
        RaycastHit r;
        r.collider = h.collider;
        r.distance = h.fraction * length;
        r.point = origin + dir * r.distance;
        r.normal = math::Normalized(ToVec(h.normal));
        r.triangleIndex = h.triangle;
        out.push_back(r);
    }
    // Bullet reports hits in no useful order, so they are sorted from near to far, with the
    // instance id settling ties so that the order doesn't hinge on addresses.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    return out;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask layerMask,
                                 QueryTriggers triggers) {
    out.clear();
    if (!(radius > 0.0f)) return;
    Prepare();
    btSphereShape sphere(radius);
    // A temporary object on the stack that is never added to the world, so it leaves no pairs
    // behind and no other query can find it.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlap cb(&query, layerMask, triggers, &out);
    impl_->world.contactTest(&query, cb);
    // Sorted by instance id to give the same order whatever way Bullet walked its tree.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask layerMask, QueryTriggers triggers) {
    if (!(radius > 0.0f)) return false;
    Prepare();
    std::vector<Collider*> found;
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlap cb(&query, layerMask, triggers, &found);
    // One collider is enough for a yes, so the objects left after the first find are skipped.
    cb.stopAtFirst = true;
    impl_->world.contactTest(&query, cb);
    return !found.empty();
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    hit = RaycastHit{};
    const Vec3 dir = math::Normalized(direction);
    if (dir == Vec3{0.0f} || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Prepare();
    const float length = std::min(maxDistance, kMaxRayLength);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    ClosestSweep cb(layerMask, triggers);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // This is how far the sphere's centre travels, while the point is where the surfaces meet. A
    // sphere of radius 0.5 dropped from height 10 onto flat ground at 0 gives distance 9.5 and a
    // point at height 0.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = ToVec(cb.point);
    hit.normal = math::Normalized(ToVec(cb.normal));
    hit.triangleIndex = cb.triangle;
    return true;
}

}  // namespace wk
