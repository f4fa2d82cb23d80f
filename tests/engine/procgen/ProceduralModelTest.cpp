// Props and creature parts: every mesh a set of closed, outward-wound shells; same input,
// same mesh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MeshChecks.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/procgen/WaterMesher.h"

namespace wk {
namespace {

// Builds props, creatures and water sheets from fixed inputs and checks the meshes that come back.
// Props and creature parts all go through ExpectSolid, which wants a closed, outward-facing shell
// with unit normals and one colour per vertex; the water sheets are open, so they get their own
// checks. Two tables drive the parameterised suites, each row naming a model and how to get it.
// The creature tests also check the part tree: counts by role, parents stored before children, and
// feet at height zero.
void ExpectSolid(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    // A fatal failure leaves only this helper, not the calling test. With no triangles the edge
    // and winding checks below would pass with nothing to look at.
    ASSERT_GT(m.TriangleCount(), 0u);
    // Edges are matched by position rounded to 1e-4, not by index, so faces may keep separate
    // vertices along a hard edge and still count as joined. Comparing with an empty string puts
    // the fault's text in the failure message.
    EXPECT_EQ(testing::ClosedSurfaceFault(m), "");
    // Matching edges cannot tell a shell from the same shell turned inside out; the sign can. A
    // unit cube gives +1, and -1 with every face reversed.
    EXPECT_GT(testing::SignedVolume(m), 0.0f);
    EXPECT_TRUE(testing::NormalsAreUnit(m));
    // A triangle with no area fails here too, since its cross product is zero and the dot product
    // must be above zero.
    EXPECT_TRUE(testing::NormalsFollowWinding(m));
    EXPECT_EQ(m.colors.size(), m.positions.size());
}

struct PropCase {
    const char* name;
    // A factory rather than a finished mesh, so a test can ask for the same prop twice and compare
    // the results.
    std::function<MeshPtr()> make;
};

class PropTest : public ::testing::TestWithParam<PropCase> {};

TEST_P(PropTest, IsSolidStandsOnTheGroundAndIsRepeatable) {
    const MeshPtr a = GetParam().make(), b = GetParam().make();
    ExpectSolid(*a, GetParam().name);
    EXPECT_EQ(a->positions, b->positions);
    EXPECT_EQ(a->colors, b->colors);
    // The tolerance is the half width itself, so the origin must lie within the prop's x range:
    // with a half width of 0.5 the centre may be anywhere from -0.5 to 0.5.
    EXPECT_NEAR(a->bounds.center.x, 0.0f, a->bounds.extents.x);  // roughly centred on its origin
    // Only floating is ruled out. With a half height of 2 the lowest point must be under 0.45;
    // parts sunk below the ground pass.
    EXPECT_LT(a->bounds.min().y, 0.2f * a->bounds.extents.y + 0.05f);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Props, PropTest,
                         ::testing::Values(PropCase{"Pine", [] { return PropMeshes::Tree(TreeKind::Pine, 3); }},
                                           PropCase{"Broadleaf",
                                                    [] { return PropMeshes::Tree(TreeKind::Broadleaf, 4); }},
                                           PropCase{"Birch", [] { return PropMeshes::Tree(TreeKind::Birch, 5); }},
                                           PropCase{"Rock", [] { return PropMeshes::Rock(6, 1.5f); }},
                                           PropCase{"Grass", [] { return PropMeshes::GrassTuft(7); }},
                                           PropCase{"Bonfire", [] { return PropMeshes::Bonfire(); }},
                                           PropCase{"Chest", [] { return PropMeshes::Chest(); }},
                                           PropCase{"Gem", [] { return PropMeshes::Gem(); }},
                                           PropCase{"Book", [] { return PropMeshes::Book(); }},
                                           PropCase{"Mushroom", [] { return PropMeshes::Mushroom(8); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares whole position lists, so a different vertex count is as good as a moved vertex.
TEST(PropMeshesTest, SeedsChangeTheShape) {
    EXPECT_NE(PropMeshes::Rock(1)->positions, PropMeshes::Rock(2)->positions);
    EXPECT_NE(PropMeshes::Tree(TreeKind::Broadleaf, 1)->positions, PropMeshes::Tree(TreeKind::Broadleaf, 2)->positions);
}

TEST(PropMeshesTest, TreesAndMushroomsHaveASolidFarLevelOfTheSameSizeWithFewerTriangles) {
    // These names only reach failure messages, which is why they may contain spaces.
    const PropCase withFarLevels[] = {
        {"Pine", [] { return PropMeshes::Tree(TreeKind::Pine, 3); }},
        {"Broadleaf", [] { return PropMeshes::Tree(TreeKind::Broadleaf, 3); }},
        {"Birch", [] { return PropMeshes::Tree(TreeKind::Birch, 3); }},
        // Both kinds of cap, spotted and plain, come up among these seeds.
        {"Mushroom 7", [] { return PropMeshes::Mushroom(7); }},
        {"Mushroom 8", [] { return PropMeshes::Mushroom(8); }},
        {"Mushroom 11", [] { return PropMeshes::Mushroom(11); }},
        {"Mushroom 12", [] { return PropMeshes::Mushroom(12); }},
    };
    for (const PropCase& c : withFarLevels) {
        // The far level is looked up by the near mesh's address, so the near mesh is held for the
        // whole pass.
        const MeshPtr near = c.make();
        const MeshPtr* far = PropMeshes::FarLevel(near.get());
        // There are two levels to check: the lookup returns a pointer to a mesh handle, and the
        // handle itself could be empty.
        ASSERT_NE(far, nullptr) << c.name;
        ASSERT_TRUE(*far);
        ExpectSolid(**far, c.name);
        EXPECT_LT((*far)->TriangleCount(), near->TriangleCount()) << c.name;
        // Swapping levels must not make the prop jump in size or change its colours.
        EXPECT_NEAR((*far)->bounds.extents.y, near->bounds.extents.y, 0.1f * near->bounds.extents.y) << c.name;
        EXPECT_NEAR((*far)->bounds.extents.x, near->bounds.extents.x, 0.15f * near->bounds.extents.x) << c.name;
        EXPECT_NEAR((*far)->bounds.min().y, near->bounds.min().y, 0.05f) << c.name;
    }
    EXPECT_EQ(PropMeshes::FarLevel(PropMeshes::Rock(1).get()), nullptr) << "rocks have no far level";
}

struct PlanCase {
    const char* name;
    CreatureShape shape;
    int legs, wings, fins;
    bool jaw, tail;
};

// The same plan as the Spider row plus a stinger, and the table expects the stinger to bring a
// Tail part that the Spider lacks.
CreatureShape Scorpion() {
    CreatureShape s = CreatureShape::Crawler(8);
    s.stingerLength = 0.9f;
    return s;
}
CreatureShape Horned() {
    CreatureShape s = CreatureShape::Quadruped();
    s.hornLength = 0.4f;
    return s;
}

// Tails that hang and curl: a wolf's brush and an otter's flat rudder.
CreatureShape BushyCurledTail() {
    CreatureShape s = CreatureShape::Quadruped();
    s.bushyTail = 1.0f, s.tailDroop = 45.0f, s.tailCurl = 30.0f, s.tailLength = 0.75f, s.tailThickness = 0.1f;
    return s;
}
CreatureShape FlatTail() {
    CreatureShape s = CreatureShape::Quadruped();
    s.flatTail = true, s.tailDroop = 8.0f, s.tailCurl = 4.0f, s.tailLength = 1.1f, s.tailThickness = 0.14f;
    return s;
}

class CreaturePlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(CreaturePlanTest, HasItsPartsAndEveryPartIsSolid) {
    const PlanCase& c = GetParam();
    const CreatureModel m = CreatureBuilder::Build(c.shape);
    ASSERT_FALSE(m.parts.empty());
    EXPECT_EQ(m.parts[0].role, PartRole::Body);
    // A parent of -1 marks the root; the walk up the tree in FeetReachTheGround stops on it.
    EXPECT_EQ(m.parts[0].parent, -1);
    EXPECT_EQ(m.Count(PartRole::Leg), c.legs);
    EXPECT_EQ(m.Count(PartRole::Wing), c.wings);
    EXPECT_EQ(m.Count(PartRole::Fin), c.fins);
    // Find gives an index, negative when no part has the role, so each side reduces to present or
    // absent.
    EXPECT_EQ(m.Find(PartRole::Jaw) >= 0, c.jaw);
    EXPECT_EQ(m.Find(PartRole::Tail) >= 0, c.tail);
    EXPECT_GE(m.Find(PartRole::Head), 0);
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        const CreaturePart& p = m.parts[i];
        // With parents at lower indices, one forward pass can place every part after its parent,
        // and a walk towards the root must end.
        if (i > 0) {
            EXPECT_LT(p.parent, static_cast<int>(i)) << p.name << ": parents come first";
        }
        ASSERT_TRUE(p.mesh);
        ExpectSolid(*p.mesh, std::string(c.name) + "/" + p.name);
    }
}

TEST_P(CreaturePlanTest, CoarseLevelHasTheSamePartsSolidWithFewerTriangles) {
    const CreatureModel full = CreatureBuilder::Build(GetParam().shape);
    // The second argument lowers the detail; leaving it out, as above, gives the full model.
    const CreatureModel coarse = CreatureBuilder::Build(GetParam().shape, 0.6f);
    // Must hold before the loop, which uses one index for both models.
    ASSERT_EQ(coarse.parts.size(), full.parts.size());
    std::size_t fullTris = 0, coarseTris = 0;
    for (std::size_t i = 0; i < full.parts.size(); ++i) {
        EXPECT_EQ(coarse.parts[i].name, full.parts[i].name);
        EXPECT_EQ(coarse.parts[i].restPosition, full.parts[i].restPosition);
        ExpectSolid(*coarse.parts[i].mesh, std::string(GetParam().name) + "/coarse " + coarse.parts[i].name);
        fullTris += full.parts[i].mesh->TriangleCount();
        coarseTris += coarse.parts[i].mesh->TriangleCount();
    }
    // Multiplying before dividing keeps the integer arithmetic useful: from 1000 full triangles
    // the coarse model may have at most 749.
    EXPECT_LT(coarseTris, fullTris * 3 / 4);
}

TEST_P(CreaturePlanTest, FeetReachTheGround) {
    const CreatureModel m = CreatureBuilder::Build(GetParam().shape);
    // Sums rest positions from the part up to the root, giving its pivot in model space. No
    // rotation enters the sum.
    auto pivotOf = [&](int part) {
        Vec3 pivot(0.0f);
        for (int p = part; p >= 0; p = m.parts[static_cast<std::size_t>(p)].parent)
            pivot += m.parts[static_cast<std::size_t>(p)].restPosition;
        return pivot;
    };
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        if (m.parts[i].role != PartRole::Leg) continue;
        // A jointed leg ends in its lower segment, whose sole stands on the ground.
        const int lower = m.LowerOf(static_cast<int>(i));
        const int end = lower >= 0 ? lower : static_cast<int>(i);
        const CreaturePart& last = m.parts[static_cast<std::size_t>(end)];
        // Mesh bounds are relative to the part's pivot: a pivot at 0.4 with a lowest vertex at
        // -0.4 lands on zero. The shape gets 8 cm of slack, while the sole point below must be
        // exact to rounding.
        EXPECT_NEAR(pivotOf(end).y + last.mesh->bounds.min().y, 0.0f, 0.08f) << last.name;
        if (lower >= 0) {
            EXPECT_NEAR(pivotOf(end).y + last.sole.y, 0.0f, 1e-4f) << last.name;
            EXPECT_EQ(last.side, m.parts[i].side);
        }
    }
}

// The numbers are legs, wings and fins, then whether a jaw and a tail are expected.
INSTANTIATE_TEST_SUITE_P(Plans, CreaturePlanTest,
                         ::testing::Values(PlanCase{"Quadruped", CreatureShape::Quadruped(), 4, 0, 0, true, true},
                                           PlanCase{"Horned", Horned(), 4, 0, 0, true, true},
                                           PlanCase{"BushyCurledTail", BushyCurledTail(), 4, 0, 0, true, true},
                                           PlanCase{"FlatTail", FlatTail(), 4, 0, 0, true, true},
                                           PlanCase{"Flier", CreatureShape::Flier(), 2, 2, 0, true, true},
                                           PlanCase{"Swimmer", CreatureShape::Swimmer(), 0, 0, 2, true, true},
                                           PlanCase{"Insect", CreatureShape::Crawler(6), 6, 0, 0, true, false},
                                           PlanCase{"Spider", CreatureShape::Crawler(8), 8, 0, 0, true, false},
                                           PlanCase{"Scorpion", Scorpion(), 8, 0, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureBuilderTest, SameShapeSameModelAndVariationsDiffer) {
    const CreatureShape base = CreatureShape::Quadruped();
    const CreatureModel a = CreatureBuilder::Build(base.Varied(3)), b = CreatureBuilder::Build(base.Varied(3));
    const CreatureModel c = CreatureBuilder::Build(base.Varied(4));
    ASSERT_EQ(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < a.parts.size(); ++i) EXPECT_EQ(a.parts[i].mesh->positions, b.parts[i].mesh->positions);
    EXPECT_NE(a.parts[0].mesh->positions, c.parts[0].mesh->positions);
}

TEST(CreatureBuilderTest, GaitPhasesPairDiagonalLegs) {
    const CreatureModel m = CreatureBuilder::Build(CreatureShape::Quadruped());
    // Gives -1 when no leg has that pair and side.
    auto phase = [&](int pair, int side) {
        for (const auto& p : m.parts)
            if (p.role == PartRole::Leg && p.pair == pair && p.side == side) return p.phase;
        return -1.0f;
    };
    // Diagonal legs have different pairs and opposite sides; they swing together, while the two
    // legs of one pair do not.
    EXPECT_EQ(phase(0, -1), phase(1, 1));
    EXPECT_EQ(phase(0, 1), phase(1, -1));
    EXPECT_NE(phase(0, -1), phase(0, 1));
}

TEST(WaterMesherTest, SurfacesFaceUpAndCoverTheirArea) {
    const MeshPtr plane = WaterMesher::Plane({5, 1, 5}, 20, 4);
    // Four cells a side make 16 cells of two triangles each. Extents are half sizes, so a side of
    // 20 gives 10.
    EXPECT_EQ(plane->TriangleCount(), 32u);
    EXPECT_NEAR(plane->bounds.extents.x, 10.0f, 1e-4f);
    const MeshPtr river = WaterMesher::River({{0, 0, 0}, {10, 0, 0}, {20, 0, 5}}, 4);
    const MeshPtr lava = WaterMesher::LavaPatch({0, 0, 0}, 3, 9);
    for (const MeshPtr& m : {plane, river, lava}) {
        ASSERT_GT(m->TriangleCount(), 0u);
        for (const Vec3& n : m->normals) ASSERT_NEAR(n.y, 1.0f, 1e-4f) << m->name;
    }
    // The path covers 5 in z and the river is 4 wide, so about 9 in all; the slack allows for
    // banks that follow the bend.
    EXPECT_NEAR(river->bounds.extents.z * 2.0f, 4.0f + 5.0f, 1.5f);
    EXPECT_LE(lava->bounds.extents.x, 3.0f + 1e-4f);
}

}  // namespace
}  // namespace wk
