// Mesh: triangle geometry the renderer draws and the procedural generators build.
// Triangles are counter-clockwise seen from outside. Colours are per vertex (the art is
// low-poly and coloured per vertex); uv is optional and used for body textures and
// tattoo patterns. `version` changes whenever the data is edited so a renderer can
// re-upload it. Organic shapes (animals, creatures) also carry smoothNormals, which a
// renderer may use instead of the faceted normals for a rounder look.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(o.center - center);
        const Vec3 s = extents + o.extents;
        return d.x <= s.x && d.y <= s.y && d.z <= s.z;
    }
    void Encapsulate(const Vec3& p) {
        const Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    // The axis-aligned box around this box carried through `m` (rotation, scale and
    // translation). Loose under rotation but cheap: no corners are visited.
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(center, 1.0f));
        const Vec3 e =
            glm::abs(Vec3(m[0])) * extents.x + glm::abs(Vec3(m[1])) * extents.y + glm::abs(Vec3(m[2])) * extents.z;
        return {c, e};
    }
    // Squared distance from `p` to the box (0 inside).
    float SqrDistance(const Vec3& p) const {
        const Vec3 d = glm::max(glm::abs(p - center) - extents, Vec3{0.0f});
        return glm::dot(d, d);
    }
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position
    // Organic shapes only (else empty): one per position, averaged over the faces that meet
    // at that position without a crease between them (see MeshBuilder::SmoothNormals).
    std::vector<Vec3> smoothNormals;
    std::vector<Vec4> colors;            // one per position, or empty (white)
    std::vector<Vec2> uvs;               // one per position, or empty
    std::vector<std::uint32_t> indices;  // triangles
    Bounds bounds;
    std::uint64_t version = 0;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool organic() const { return !smoothNormals.empty() && smoothNormals.size() == positions.size(); }
    // The normals to shade with: the smooth ones when asked for and there, else the faceted.
    const std::vector<Vec3>& ShadingNormals(bool smooth) const { return smooth && organic() ? smoothNormals : normals; }
    void RecalculateBounds() {
        if (positions.empty()) {
            bounds = {};
            return;
        }
        Vec3 lo = positions[0], hi = positions[0];
        for (const Vec3& p : positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    void MarkChanged() { ++version; }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace wk
