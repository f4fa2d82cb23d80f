// Tails: the shape they rest in, and poses that keep them out of the ground and the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/procgen/CreaturePoser.h"

namespace wk {
namespace {

// Poses several tail shapes and checks where the tail's tip ends up. Walker supplies a common body
// that the named shapes adjust, and the suite runs each TailCase through a ground check and a
// swimming check. TipOf and RootOf turn a pose into points in the model's space, where y = 0 is
// the ground and -z is behind. The last test looks at the built tail alone, with no pose applied.
struct TailCase {
    std::string name;
    CreatureShape shape;
};

CreatureShape Walker(float length, float thickness, float droop, float curl) {
    CreatureShape s;
    s.bodyLength = 1.6f, s.bodyHeight = 0.5f, s.bodyWidth = 0.42f, s.legLength = 0.7f;
    s.tailLength = length, s.tailThickness = thickness, s.tailDroop = droop, s.tailCurl = curl;
    return s;
}
CreatureShape BushyWolf() {
    CreatureShape s = Walker(0.75f, 0.1f, 45.0f, 30.0f);
    s.bushyTail = 1.0f;
    return s;
}
CreatureShape LongLowCat() { return Walker(1.1f, 0.07f, 50.0f, 85.0f); }
// The hardest case for ground clearance: the tail is 1.1 long over legs of 0.35, about three times
// their length.
CreatureShape FlatTailedOtter() {
    CreatureShape s = Walker(1.1f, 0.14f, 8.0f, 4.0f);
    s.bodyLength = 2.0f, s.bodyHeight = 0.45f, s.legLength = 0.35f, s.flatTail = true;
    return s;
}

Vec3 TipOf(const CreatureModel& m, const Pose& p) {
    const int tail = m.Find(PartRole::Tail);
    // The tip is stored in the tail part's own space. The w of 1 makes the part's translation
    // apply as well as its rotation.
    return Vec3(CreaturePoser::PartToModel(m, p, tail) * Vec4(m.parts[static_cast<std::size_t>(tail)].tip, 1.0f));
}
Vec3 RootOf(const CreatureModel& m, const Pose& p) {
    return Vec3(CreaturePoser::PartToModel(m, p, m.Find(PartRole::Tail))[3]);
}

class TailPoseTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailPoseTest, NoPoseDipsTheTailIntoTheGround) {
    const CreatureModel m = CreatureBuilder::Build(GetParam().shape);
    const float h = CreatureGait::LegHeight(m);
    CreaturePoser poser;
    // A game's own pose that rocks the body back on its haunches, as sitting does.
    poser.Register("SitBack", [h](const CreatureModel&, const PoseInput&, Pose& p) {
        // Multiplying on the right tilts the body about its own x axis, on top of whatever
        // rotation the pose already holds.
        p.parts[0].rotation = p.parts[0].rotation * math::AngleAxis(-30.0f, Vec3(1, 0, 0));
        p.parts[0].position.y -= 0.3f * h;
    });
    struct Moment {
        const char* state;
        // The Froude number is speed squared over gravity times leg height. Using it instead of a
        // speed puts short and long legs at a comparable gait.
        float t, froude;
    };
    const Moment moments[] = {{"Idle", 0.0f, 0.0f},  {"Walk", 0.0f, 0.05f},  {"Run", 0.0f, 1.0f},
                              {"Run", 0.0f, 8.0f},   {"Bite", 0.45f, 0.0f},  {"Jump", 0.2f, 0.0f},
                              {"Jump", 0.3f, 0.0f},  {"Jump", 0.55f, 0.0f},  {"Jump", 0.85f, 0.0f},
                              {"Eat", 0.5f, 0.0f},   {"Howl", 0.5f, 0.0f},   {"Hit", 0.25f, 0.0f},
                              {"Death", 0.2f, 0.0f}, {"SitBack", 0.5f, 0.0f}};
    for (const Moment& mo : moments) {
        for (float time : {0.0f, 0.4f, 1.3f}) {
            PoseInput in;
            in.state = mo.state;
            in.normalizedTime = mo.t;
            // Solves the Froude number for speed: 1 gives sqrt(g * h), and 8 gives about 2.83
            // times that.
            in.speed = std::sqrt(mo.froude * CreatureGait::kGravity * h);
            in.time = time;
            // The three times give cycles of 0, 0.68 and 2.21, so the stride is caught at
            // different points.
            in.gaitCycle = time * 1.7f;
            const Pose p = poser.Evaluate(m, in);
            EXPECT_GT(TipOf(m, p).y, 0.0f) << mo.state << " at " << mo.t << ", time " << time;
        }
    }
}

TEST_P(TailPoseTest, SwimmingTheTailTrailsNearTheSurfaceNotDownIntoTheWater) {
    const CreatureModel m = CreatureBuilder::Build(GetParam().shape);
    CreaturePoser poser;
    for (int k = 0; k < 60; ++k) {
        PoseInput in;
        in.state = "Swim";
        in.swimming = true;
        in.speed = 2.0f;
        in.time = k / 30.0f;
        const Pose p = poser.Evaluate(m, in);
        const Vec3 root = RootOf(m, p), tip = TipOf(m, p);
        // For a tail of 1.1 the tip may hang at most 0.22 below the root and must lie more than
        // 0.66 behind it. Rising above the root is allowed.
        EXPECT_GT(tip.y, root.y - 0.2f * m.shape.tailLength) << "at " << in.time;
        EXPECT_LT(tip.z, root.z - 0.6f * m.shape.tailLength) << "it trails behind, at " << in.time;
    }
}

// The name of each case becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Tails, TailPoseTest,
                         ::testing::Values(TailCase{"BushyWolf", BushyWolf()}, TailCase{"LongLowCat", LongLowCat()},
                                           TailCase{"FlatTailedOtter", FlatTailedOtter()},
                                           TailCase{"Default", CreatureShape::Quadruped()}),
                         [](const ::testing::TestParamInfo<TailCase>& i) { return i.param.name; });

TEST(TailShapeTest, AHangingTailWithACurlDropsBelowItsRootAndTurnsItsTipUp) {
    const CreatureModel cat = CreatureBuilder::Build(LongLowCat());
    const CreaturePart& tail = cat.parts[static_cast<std::size_t>(cat.Find(PartRole::Tail))];
    // Starts at the tail's root, the origin of the part's space, and so ends at zero or below.
    float lowest = 0.0f;
    for (const Vec3& v : tail.mesh->positions) lowest = std::min(lowest, v.y);
    EXPECT_LT(tail.tip.y, -0.25f * cat.shape.tailLength) << "hangs low";
    // With a length of 1.1 some vertex must lie at least 0.11 below the tip. A tail hanging
    // straight would have its lowest point near the tip and fail.
    EXPECT_LT(lowest, tail.tip.y - 0.1f * cat.shape.tailLength) << "with the tip turned up from the lowest bend";
    EXPECT_LT(tail.tip.z, -0.6f * cat.shape.tailLength) << "and still reaches back";

    // The default tail is carried raised and straight, as before tails could hang.
    const CreatureModel plain = CreatureBuilder::Build(CreatureShape::Quadruped());
    const Vec3 tip = plain.parts[static_cast<std::size_t>(plain.Find(PartRole::Tail))].tip;
    // Dividing by the length leaves the sine of the tail's elevation, about 0.342 for 20 degrees,
    // whatever the default length is.
    EXPECT_NEAR(tip.y / plain.shape.tailLength, std::sin(20.0f * math::kDeg2Rad), 1e-3f);
}

}  // namespace
}  // namespace wk
