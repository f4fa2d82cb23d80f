/*
 * Produces contacts by reducing the capsule to its core segment and a radius. processCollision
 * moves the segment into the terrain's local space, then has Bullet's height field call
 * TriangleContacts for each triangle near it. Each call finds the closest pair of points, picks a
 * normal and a signed depth, and adds the point in world space. The callback's fields must be
 * filled, and the manifold set on the result, before that walk starts.
 */
#include "engine/physics/detail/CapsuleTerrainAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace wk::detail {
namespace {

using V = btVector3;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
V ClosestOnTriangle(const V& p, const V& a, const V& b, const V& c) {
    // Dot products with the two edges tell which region p projects into. Corners and edges return
    // early, so the last lines run only for a point over the interior.
    const V ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const V bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const V cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of the corners, and their sum is zero for a triangle
    // without area. processTriangle rejects such triangles first, which keeps this division valid.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Closest points between segments p1q1 and p2q2 (Ericson 5.1.9).
void ClosestSegments(const V& p1, const V& q1, const V& p2, const V& q2, V& c1, V& c2) {
    const V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = Clamp01(f / e);
    } else {
        const float c = d1.dot(r);
        if (e <= eps) {
            s = Clamp01(-c / a);
        } else {
            const float b = d1.dot(d2);
            const float denom = a * e - b * b;
            s = denom != 0.0f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s has to be solved again for
            // that end. With p1 = (0,0,0), q1 = (2,0,0), p2 = (1,1,0), q2 = (1,3,0), t comes out
            // as -0.5, is set to 0, and s = 2/4 = 0.5 gives (1,0,0) and (1,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

struct TriangleContacts final : btTriangleCallback {
    V p0, p1;  // capsule core segment, terrain local space
    float radius = 0.0f;
    float reach = 0.0f;  // radius plus the manifold's breaking threshold
    btTransform terrainWorld;
    btManifoldResult* result = nullptr;
    bool swapped = false;

    void processTriangle(btVector3* tri, int partId, int triangleIndex) override {
        const V &a = tri[0], &b = tri[1], &c = tri[2];
        V face = (b - a).cross(c - a);
        const float area = face.length();
        if (area < 1e-12f) return;
        face /= area;
        if (face.y() < 0.0f) face = -face;  // terrain faces up

        // Nearest pair between the segment and the triangle.
        V onSeg = p0, onTri = ClosestOnTriangle(p0, a, b, c);
        float best = (onSeg - onTri).length2();
        auto consider = [&](const V& s, const V& t) {
            const float d = (s - t).length2();
            if (d < best) {
                best = d;
                onSeg = s;
                onTri = t;
            }
        };
        // Unless the segment passes through the triangle, the closest pair includes an end of the
        // segment or a point on a triangle edge, so these candidates are enough. Distances stay
        // squared.
        consider(p1, ClosestOnTriangle(p1, a, b, c));
        V cs, ct;
        ClosestSegments(p0, p1, a, b, cs, ct);
        consider(cs, ct);
        ClosestSegments(p0, p1, b, c, cs, ct);
        consider(cs, ct);
        ClosestSegments(p0, p1, c, a, cs, ct);
        consider(cs, ct);
        const float s0 = (p0 - a).dot(face), s1 = (p1 - a).dot(face);
        bool crosses = false;
        // The ends lie on different sides of the plane, so s0 - s1 cannot be zero. The crossing
        // point counts only if it is within 1e-5 of the triangle itself.
        if ((s0 <= 0.0f) != (s1 <= 0.0f)) {
            const V x = p0 + (p1 - p0) * (s0 / (s0 - s1));
            if ((ClosestOnTriangle(x, a, b, c) - x).length2() < 1e-10f) crosses = true;
        }

        V normal;
        float depth;
        const float dist = std::sqrt(best);
        if (crosses || dist < 1e-5f) {
            // The core pierces the surface: push out along the face, by how deep the lower end is.
            normal = face;
            onSeg = s0 < s1 ? p0 : p1;
            // With s0 = 0.3, s1 = -0.2 and radius 0.5, under is -0.2 and depth is -0.7: the push
            // must lift the lower end to the surface and then a full radius above it.
            const float under = std::min(s0, s1);
            onTri = onSeg - face * under;
            if ((ClosestOnTriangle(onTri, a, b, c) - onTri).length2() > 1e-8f)
                onTri = ClosestOnTriangle(onSeg, a, b, c);
            depth = under - radius;
        } else {
            if (dist > reach) return;
            normal = (onSeg - onTri) / dist;
            if (normal.dot(face) < 0.0f) {
                // Core below this face (a steep neighbour): resolve along the face.
                normal = face;
                // Here the separation counts as overlap: dist 0.1 with radius 0.5 gives -0.6,
                // while the same distance on the upper side gives -0.4.
                depth = -dist - radius;
            } else {
                depth = dist - radius;
            }
        }
        const V n = terrainWorld.getBasis() * normal;
        const V onTerrain = terrainWorld * onTri;
        if (!swapped) {
            result->setShapeIdentifiersB(partId, triangleIndex);
            result->addContactPoint(n, onTerrain, depth);
        } else {
            // Bullet expects the point on body B and a normal from B towards A. With the order
            // swapped B is the capsule, so the normal is reversed and the point is shifted by
            // depth along n.
            result->setShapeIdentifiersA(partId, triangleIndex);
            result->addContactPoint(-n, onTerrain + n * depth, depth);
        }
    }
};

}  // namespace

CapsuleTerrainAlgorithm::CapsuleTerrainAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold), swapped_(swapped) {}

// A manifold handed in through the construction info belongs to the caller; only one made in
// processCollision is released here.
CapsuleTerrainAlgorithm::~CapsuleTerrainAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleTerrainAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    const btCollisionObjectWrapper* capW = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terW = swapped_ ? body0 : body1;
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const auto* capsule = static_cast<const btCapsuleShape*>(capW->getCollisionShape());
    const auto* terrain = static_cast<const btHeightfieldTerrainShape*>(terW->getCollisionShape());
    const btTransform& ct = capW->getWorldTransform();
    // getHalfHeight covers the cylinder part without the round caps, so origin plus and minus axis
    // are the cap centres.
    const V axis = ct.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();

    TriangleContacts cb;
    cb.terrainWorld = terW->getWorldTransform();
    const btTransform toLocal = cb.terrainWorld.inverse();
    cb.p0 = toLocal * (ct.getOrigin() + axis);
    cb.p1 = toLocal * (ct.getOrigin() - axis);
    cb.radius = capsule->getRadius();
    cb.reach = cb.radius + manifold_->getContactBreakingThreshold();
    cb.result = result;
    cb.swapped = swapped_;
    V lo = cb.p0, hi = cb.p0;
    lo.setMin(cb.p1);
    hi.setMax(cb.p1);
    const V pad(cb.reach, cb.reach, cb.reach);
    terrain->processAllTriangles(&cb, lo - pad, hi + pad);
    // Points kept from earlier steps are updated for the new transforms, and those that have
    // drifted apart are dropped.
    if (ownManifold_) result->refreshContactPoints();
}

void CapsuleTerrainAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CapsuleTerrainAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTerrainAlgorithm));
    return new (mem) CapsuleTerrainAlgorithm(ci, body0, body1, m_swapped);
}

}  // namespace wk::detail
