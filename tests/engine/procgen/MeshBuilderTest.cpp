// Primitive solids: closed, outward-wound, unit normals.
#include <gtest/gtest.h>

#include <functional>

#include "engine/procgen/MeshBuilder.h"
#include "MeshChecks.h"

namespace wk {
namespace {

// Builds each primitive under a shifted and turned transform, then checks the finished mesh as a
// closed solid. Every Solid pairs a build function with a point inside the shape, and that point
// is the reference for telling outward from inward. The separate tests below cover colour jitter
// and triangles without area.
struct Solid {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 center;  // inside the (convex) solid
};

class PrimitiveTest : public ::testing::TestWithParam<Solid> {};

TEST_P(PrimitiveTest, IsClosedOutwardAndUnitNormalled) {
    MeshBuilder b;
    // Placed off the origin and turned, so the transform path is covered too.
    const Mat4 place = glm::translate(Mat4(1.0f), Vec3(3, -1, 2)) * glm::mat4_cast(math::Euler(20, 35, -10));
    // Set before the solid is added, so that its geometry is built in the placed frame.
    b.SetTransform(place);
    GetParam().build(b);
    const MeshPtr m = b.Build();
    // Four triangles, a tetrahedron, are the fewest that can close a solid.
    ASSERT_GT(m->TriangleCount(), 3u);
    EXPECT_EQ(testing::ClosedSurfaceFault(*m), "");
    EXPECT_TRUE(testing::NormalsAreUnit(*m));
    EXPECT_TRUE(testing::NormalsFollowWinding(*m));
    // The centre is given in the solid's own space, so it has to go through the same placement as
    // the vertices.
    const Vec3 c = Vec3(place * Vec4(GetParam().center, 1));
    // In a convex solid, an outward normal always points away from an interior point, so the dot
    // product is positive. This would not hold for a concave shape, which is why such a shape
    // cannot simply be added to the list.
    for (std::size_t i = 0; i < m->positions.size(); ++i)
        ASSERT_GT(glm::dot(m->normals[i], m->positions[i] - c), 0.0f) << "vertex " << i << " faces inward";
    // Winding decides the sign: a mesh turned inside out can still be closed, but its volume comes
    // out negative.
    EXPECT_GT(testing::SignedVolume(*m), 0.0f);
    EXPECT_TRUE(m->bounds.Contains(c));
    EXPECT_EQ(m->version, 1u);
}

INSTANTIATE_TEST_SUITE_P(Solids, PrimitiveTest,
                         ::testing::Values(Solid{"Box",
                                                 [](MeshBuilder& b) {
                                                     b.Box({0, 0, 0}, {1, 2, 0.5f});
                                                 },
                                                 {0, 0, 0}},
                                           Solid{"Cylinder",
                                                 [](MeshBuilder& b) {
                                                     b.Prism({0, 0, 0}, 1, 1, 2, 7);
                                                 },
                                                 {0, 1, 0}},
                                           Solid{"Frustum",
                                                 [](MeshBuilder& b) {
                                                     b.Prism({0, 0, 0}, 1, 0.4f, 2, 5);
                                                 },
                                                 {0, 1, 0}},
                                           Solid{"Cone",
                                                 [](MeshBuilder& b) {
                                                     // A top radius of 0 brings the sides together in an
                                                     // apex. The centre is at a quarter of the height of
                                                     // 2, the centroid of a cone.
                                                     b.Prism({0, 0, 0}, 1, 0, 2, 6);
                                                 },
                                                 {0, 0.5f, 0}},
                                           Solid{"Ellipsoid",
                                                 [](MeshBuilder& b) {
                                                     b.Ellipsoid({0, 0, 0}, {1, 0.5f, 2}, 5, 8);
                                                 },
                                                 {0, 0, 0}},
                                           Solid{"Limb",
                                                 [](MeshBuilder& b) {
                                                     // The centre is the midpoint between the two ends,
                                                     // which lies inside the limb even though it tapers
                                                     // from 0.3 to 0.1.
                                                     b.Limb({0, 0, 0}, {1, 1, 1}, 0.3f, 0.1f, 6);
                                                 },
                                                 {0.5f, 0.5f, 0.5f}},
                                           Solid{"Octahedron",
                                                 [](MeshBuilder& b) {
                                                     b.Octahedron({0, 0, 0}, 0.5f, 1.2f);
                                                 },
                                                 {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, ColorJitterIsSeededAndKeepsAlpha) {
    // Each call uses a new builder, so equal results for seed 4 come from the seed and not from
    // state left by an earlier build.
    auto build = [](std::uint32_t seed) {
        MeshBuilder b;
        b.SetColor({0.5f, 0.5f, 0.5f, 0.6f});
        b.SetColorJitter(0.2f, seed);
        b.Box({0, 0, 0}, Vec3(1));
        return b.Build();
    };
    const MeshPtr a = build(4), again = build(4), other = build(5);
    EXPECT_EQ(a->colors, again->colors);
    EXPECT_NE(a->colors, other->colors);
    for (const Vec4& c : a->colors) {
        EXPECT_FLOAT_EQ(c.a, 0.6f);
        // A jitter of 0.2 is relative to the colour: 0.5 may move by 0.5 * 0.2 = 0.1, to between
        // 0.4 and 0.6. The extra 1e-5 absorbs float rounding.
        EXPECT_NEAR(c.r, 0.5f, 0.1f + 1e-5f);
    }
}

TEST(MeshBuilderTest, DegenerateTrianglesAreDropped) {
    MeshBuilder b;
    // The three points lie on one line, so the area is zero and no normal could be derived. Build
    // still returns a mesh, with no triangles in it.
    b.Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_EQ(b.Build()->TriangleCount(), 0u);
}

}  // namespace
}  // namespace wk
