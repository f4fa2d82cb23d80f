// Smooth normals for organic shapes: faces meeting at a shallow angle share one averaged
// normal, edges sharper than the crease keep their facets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/MeshBuilder.h"

namespace wk {
namespace {

float AngleDeg(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(glm::dot(math::Normalized(a), math::Normalized(b)), -1.0f, 1.0f)) / math::kDeg2Rad;
}

// Two unit squares hinged along the z axis, the second folded down by `fold` degrees.
MeshPtr Hinge(float fold) {
    MeshBuilder b;
    const float a = fold * math::kDeg2Rad;
    const Vec3 far(-std::cos(a), -std::sin(a), 0.0f);
    b.Quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    b.Quad({0, 0, 0}, far, far + Vec3(0, 0, 1), {0, 0, 1});
    return b.Build();
}

TEST(SmoothNormalsTest, FacesAcrossAShallowFoldShareOneNormalAndASharpFoldStaysSplit) {
    const struct {
        float fold;   // degrees between the two faces' normals
        bool shared;  // the hinge's vertices get one normal
    } cases[] = {{20.0f, true}, {60.0f, true}, {69.0f, true}, {71.0f, false}, {90.0f, false}, {150.0f, false}};
    for (const auto& c : cases) {
        const MeshPtr m = Hinge(c.fold);
        const std::vector<Vec3> faceted = m->normals;
        MeshBuilder::SmoothNormals(*m);
        ASSERT_TRUE(m->organic());
        EXPECT_EQ(m->normals, faceted) << "the faceted normals are kept";
        const Vec3 bisector = math::Normalized(faceted.front() + faceted.back());
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
            const Vec3& n = m->smoothNormals[i];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            const bool onHinge = std::abs(m->positions[i].x) < 1e-6f && std::abs(m->positions[i].y) < 1e-6f;
            if (onHinge && c.shared)
                EXPECT_LT(AngleDeg(n, bisector), 0.01f) << "fold " << c.fold << " vertex " << i;
            else
                EXPECT_LT(AngleDeg(n, faceted[i]), 0.01f) << "fold " << c.fold << " vertex " << i;
        }
    }
}

TEST(SmoothNormalsTest, ASphereGetsItsRadialNormalsAndABoxKeepsItsFaces) {
    MeshBuilder b;
    b.SetTransform(glm::translate(Mat4(1.0f), Vec3(2, 1, -3)));
    b.Ellipsoid({0, 0, 0}, Vec3(0.5f), 8, 16);
    const MeshPtr sphere = b.Build();
    MeshBuilder::SmoothNormals(*sphere);
    float worst = 0.0f, worstFaceted = 0.0f;
    for (std::size_t i = 0; i < sphere->positions.size(); ++i) {
        const Vec3 radial = sphere->positions[i] - Vec3(2, 1, -3);
        worst = std::max(worst, AngleDeg(sphere->smoothNormals[i], radial));
        worstFaceted = std::max(worstFaceted, AngleDeg(sphere->normals[i], radial));
    }
    // Faceted, a vertex is off by about half a facet.
    EXPECT_GT(worstFaceted, 10.0f);
    EXPECT_LT(worst, 5.0f);

    b.Box({0, 0, 0}, {1, 0.5f, 2});
    const MeshPtr box = b.Build();
    MeshBuilder::SmoothNormals(*box);
    for (std::size_t i = 0; i < box->positions.size(); ++i)
        EXPECT_LT(AngleDeg(box->smoothNormals[i], box->normals[i]), 0.01f);
}

TEST(SmoothNormalsTest, ShadingNormalsFallBackToTheFacetsWhenNotOrganicOrOutOfStep) {
    const MeshPtr m = Hinge(30.0f);
    EXPECT_EQ(&m->ShadingNormals(true), &m->normals) << "not marked organic";
    MeshBuilder::SmoothNormals(*m);
    EXPECT_EQ(&m->ShadingNormals(true), &m->smoothNormals);
    EXPECT_EQ(&m->ShadingNormals(false), &m->normals);
    // Geometry edited after smoothing without a new pass: the stale set is not used.
    m->positions.push_back({5, 5, 5});
    m->normals.push_back(math::kUp);
    EXPECT_EQ(&m->ShadingNormals(true), &m->normals);
}

TEST(SmoothNormalsTest, CreaturePartsAreOrganic) {
    CreatureShape shape;
    const CreatureModel model = CreatureBuilder::Build(shape);
    ASSERT_FALSE(model.parts.empty());
    for (const CreaturePart& p : model.parts) EXPECT_TRUE(p.mesh->organic()) << p.name;
}

}  // namespace
}  // namespace wk
