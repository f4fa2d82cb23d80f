// MeshBuilder: assembles flat-shaded, vertex-coloured low-poly meshes from primitives.
// Every triangle gets its own three vertices and its face normal, which is what gives the
// art its faceted look. Primitives are closed and wound counter-clockwise seen from
// outside; a current transform places them (keep its scale positive, a mirror would turn
// the winding inside out).
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Mesh.h"
#include "engine/math/Math.h"

namespace wk {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    void SetColor(const Vec4& color) { color_ = color; }
    // A colour made darker or lighter by k, alpha kept.
    static Vec4 Shade(const Vec4& c, float k) { return {glm::min(Vec3(c) * k, Vec3(1.0f)), c.a}; }
    const Vec4& color() const { return color_; }
    void SetTransform(const Mat4& m) { transform_ = m; }
    const Mat4& transform() const { return transform_; }
    // Each triangle's colour is nudged by up to +-amount (seeded), so large flat areas read as facets.
    void SetColorJitter(float amount, std::uint32_t seed) {
        jitter_ = amount;
        jitterState_ = seed * 2654435761u + 1u;
    }

    // Below 1, the round solids (Prism, Ellipsoid, Limb) get proportionally fewer sides,
    // rings and segments (never fewer than a closed solid needs): the coarse levels of
    // detail of the same shapes.
    void SetDetail(float detail) { detail_ = detail; }
    float detail() const { return detail_; }

    // One face; corners counter-clockwise seen from the side the face looks at.
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color);
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    // Closed solids (in the current transform).
    void Box(const Vec3& center, const Vec3& halfExtents);
    // A frustum of a cone along +Y from `base`: radii at bottom and top (top 0 makes a cone).
    void Prism(const Vec3& base, float bottomRadius, float topRadius, float height, int sides);
    // An ellipsoid with `rings` bands from pole to pole and `segments` around.
    void Ellipsoid(const Vec3& center, const Vec3& radii, int rings, int segments);
    // A tapered tube from a to b (radius ra at a, rb at b), capped at both ends.
    void Limb(const Vec3& a, const Vec3& b, float ra, float rb, int sides);
    // Eight-faced gem (two pyramids base to base) along +Y.
    void Octahedron(const Vec3& center, float radius, float height);

    // Adds another mesh (positions through the current transform).
    void Append(const Mesh& other);

    // Marks `mesh` organic: fills its smoothNormals with, for every vertex, the area-weighted
    // average of the face normals at the same position whose faces meet its own at less
    // than `creaseDegrees` (edges sharper than that stay crisp). Positions closer than a
    // tenth of a millimetre count as the same. The faceted normals are kept.
    static void SmoothNormals(Mesh& mesh, float creaseDegrees = kOrganicCrease);
    // Between the 60 degrees of a six-sided limb's neighbouring faces and a box's 90.
    static constexpr float kOrganicCrease = 70.0f;

    Mesh& mesh() { return *mesh_; }
    std::size_t VertexCount() const { return mesh_->positions.size(); }
    // Finishes the mesh: bounds computed, version bumped. The builder starts afresh.
    MeshPtr Build();

private:
    Vec3 Place(const Vec3& p) const { return Vec3(transform_ * Vec4(p, 1.0f)); }
    Vec4 NextColor(const Vec4& base);

    MeshPtr mesh_;
    Vec4 color_{1.0f};
    Mat4 transform_{1.0f};
    int Fewer(int n, int least) const;

    float detail_ = 1.0f;
    float jitter_ = 0.0f;
    std::uint32_t jitterState_ = 1;
};

}  // namespace wk
