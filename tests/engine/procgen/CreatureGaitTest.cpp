// Gaits and the action poses, measured on the posed model the way an onlooker would see
// it: where the soles are, when they touch the ground, how they move while they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/procgen/CreaturePoser.h"

namespace wk {
namespace {

// Body plans like the player's animals: long and short legs, thick and thin, hooves, a
// long low body, and a four-legged flier on the ground.
CreatureShape Wolf() {
    CreatureShape s;
    s.bodyLength = 1.5f, s.bodyHeight = 0.55f, s.bodyWidth = 0.45f, s.neckLength = 0.4f, s.legLength = 0.75f,
    s.legThickness = 0.09f;
    return s;
}
CreatureShape Bear() {
    CreatureShape s;
    s.bodyLength = 1.6f, s.bodyHeight = 0.75f, s.bodyWidth = 0.7f, s.legLength = 0.6f, s.legThickness = 0.2f,
    s.hump = 0.15f;
    return s;
}
CreatureShape Rhino() {
    // Starts from the bear, so the 1.6 body length and the 0.15 hump carry over; the legs and
    // hooves are what differ.
    CreatureShape s = Bear();
    s.legLength = 0.55f, s.legThickness = 0.24f, s.hooves = true;
    return s;
}
CreatureShape Otter() {
    CreatureShape s;
    s.bodyLength = 2.0f, s.bodyHeight = 0.45f, s.bodyWidth = 0.5f, s.legLength = 0.35f, s.legThickness = 0.11f;
    return s;
}
CreatureShape Griffin() {
    CreatureShape s = CreatureShape::Flier();
    // The leg count is set explicitly because the gait test requires four legs from every body it
    // is given.
    s.bodyLength = 1.3f, s.bodyHeight = 0.6f, s.bodyWidth = 0.55f, s.legCount = 4, s.legLength = 0.55f,
    s.legThickness = 0.1f;
    s.wingSpan = 3.6f;
    return s;
}

// The cycle keeps counting across strides, so 2.25 means a quarter into the third stride. Soles
// follow the order of Pose::legs, which lets a leg index from LegIndex be used on any sample.
struct Sample {
    float cycle;
    std::vector<Vec3> soles;  // per leg goal, in the model's space
};

// The sole is a point in the lower leg part's own space; w = 1 makes the matrix apply its
// translation as well as its rotation.
Vec3 Sole(const CreatureModel& m, const Pose& p, const LegGoal& g) {
    return Vec3(CreaturePoser::PartToModel(m, p, g.lower) *
                Vec4(m.parts[static_cast<std::size_t>(g.lower)].sole, 1.0f));
}

// Walks the model at a steady speed with fixed steps, counting the stride cycle as the rig does.
std::vector<Sample> WalkFor(const CreatureModel& m, float speed, float seconds, const char* state = "Run") {
    CreaturePoser poser;
    const float dt = 1.0f / 240.0f;
    std::vector<Sample> out;
    float cycle = 0.0f;
    for (float t = 0.0f; t < seconds; t += dt) {
        PoseInput in;
        in.state = state;
        in.speed = speed;
        in.time = t;
        // The pose and the sample use the cycle value before it is advanced, so a sample's soles
        // belong to the cycle stored with them. At two strides a second each step then adds 2/240,
        // about 0.008.
        in.gaitCycle = cycle;
        const Pose p = poser.Evaluate(m, in);
        Sample s{cycle, {}};
        for (const LegGoal& g : p.legs) s.soles.push_back(Sole(m, p, g));
        out.push_back(std::move(s));
        cycle += CreatureGait::StrideFrequency(m, speed) * dt;
    }
    return out;
}

// Searches the rest pose's leg list, not the model's parts, because the result indexes Pose::legs.
// The tests take pair 0 as fore and 1 as hind, side -1 as left and 1 as right. No match gives -1,
// which the gait pattern test rules out before indexing.
int LegIndex(const CreatureModel& m, int pair, int side) {
    const Pose rest = CreaturePoser::Rest(m);
    for (std::size_t k = 0; k < rest.legs.size(); ++k) {
        const CreaturePart& leg = m.parts[static_cast<std::size_t>(rest.legs[k].upper)];
        if (leg.pair == pair && leg.side == side) return static_cast<int>(k);
    }
    return -1;
}

struct GaitCase {
    const char* name;
    CreatureShape shape;
};
class GaitTest : public ::testing::TestWithParam<GaitCase> {};

// In every gait and at every speed a standing foot is on the ground and stays where it
// was put while the body passes over it; between stances it lifts clear.
TEST_P(GaitTest, StandingFeetMeetTheGroundAndDoNotSkate) {
    const CreatureModel m = CreatureBuilder::Build(GetParam().shape);
    ASSERT_TRUE(CreatureGait::Jointed(m));
    ASSERT_EQ(CreaturePoser::Rest(m).legs.size(), 4u);
    const float h = CreatureGait::LegHeight(m);
    // Tolerances scale with leg height so that the otter and the wolf are judged alike; for a leg
    // height of 0.7, contact means within 0.007 of the ground.
    const float contact = 0.01f * h;
    for (float froude : {0.05f, 0.3f, 1.0f, 3.0f, 8.0f, 30.0f}) {
        // Solves the Froude number, speed² / (g * h), for speed, so bodies of different size are
        // compared at matching gaits. With g = 9.81 and h = 0.7, Froude 1 gives about 2.62; four
        // times the Froude number doubles the speed.
        const float speed = std::sqrt(froude * CreatureGait::kGravity * h);
        SCOPED_TRACE(std::string(GetParam().name) + " at Froude " + std::to_string(froude));
        const float dt = 1.0f / 240.0f;
        const std::vector<Sample> run = WalkFor(m, speed, 3.0f);
        // Over one and a half strides gives each leg at least one full stance and swing, without
        // which the shares and lifts below would mean little.
        ASSERT_GT(run.back().cycle, 1.5f) << "a few strides in three seconds";
        for (std::size_t leg = 0; leg < 4; ++leg) {
            int down = 0;
            float lift = 0.0f, slide = 0.0f;
            for (std::size_t i = 0; i < run.size(); ++i) {
                const Vec3 f = run[i].soles[leg];
                EXPECT_GT(f.y, -contact) << "through the ground, leg " << leg;
                lift = std::max(lift, f.y);
                if (f.y > contact) continue;
                // The model is posed in place, so a planted sole has to move backwards in model
                // space as fast as the body would advance. At speed 2.4 that is 0.01 per step: a
                // change in z of -0.01 plus speed * dt gives zero slide.
                ++down;
                // On the ground from the last frame to this one: the sole keeps its place in the world.
                if (i > 0 && run[i - 1].soles[leg].y <= contact)
                    slide = std::max(slide, std::abs((f.z - run[i - 1].soles[leg].z) + speed * dt));
            }
            const float share = static_cast<float>(down) / static_cast<float>(run.size());
            EXPECT_GT(share, 0.28f) << "leg " << leg << " should stand a good part of each stride";
            EXPECT_LT(share, 0.8f) << "leg " << leg << " should swing";
            // The slide is the worst single step, not a sum, so one brief slip is enough to fail.
            EXPECT_LT(slide, 0.02f * h) << "leg " << leg << " skates " << slide << " per step";
            EXPECT_GT(lift, 0.08f * h) << "leg " << leg << " drags";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, GaitTest,
                         ::testing::Values(GaitCase{"Quadruped", CreatureShape::Quadruped()}, GaitCase{"Wolf", Wolf()},
                                           GaitCase{"Bear", Bear()}, GaitCase{"Rhino", Rhino()},
                                           GaitCase{"Otter", Otter()}, GaitCase{"Griffin", Griffin()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cycle position (0..1) at which each leg's foot comes down, over one stride late in the run.
std::vector<float> Touchdowns(const CreatureModel& m, float froude) {
    const float h = CreatureGait::LegHeight(m);
    const std::vector<Sample> run = WalkFor(m, std::sqrt(froude * CreatureGait::kGravity * h), 4.0f);
    // Later touchdowns overwrite earlier ones, so the last landing of each leg remains, away from
    // the start of the walk. Just the fraction of the cycle is kept, 3.62 becoming 0.62; a leg
    // that never lands stays at -1.
    std::vector<float> at(4, -1.0f);
    for (std::size_t i = 1; i < run.size(); ++i)
        for (std::size_t leg = 0; leg < 4; ++leg)
            if (run[i - 1].soles[leg].y > 0.01f * h && run[i].soles[leg].y <= 0.01f * h)
                at[leg] = run[i].cycle - std::floor(run[i].cycle);
    return at;
}
// Distance around the cycle, which wraps at 1: 0.95 and 0.05 are 0.1 apart, not 0.9. For positions
// within 0..1 the largest result is 0.5.
float Apart(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 1.0f - d);
}

TEST(GaitPatternTest, WalkIsFourBeatTrotPairsDiagonalsGallopPairsEnds) {
    const CreatureModel m = CreatureBuilder::Build(Wolf());
    const int lf = LegIndex(m, 0, -1), rf = LegIndex(m, 0, 1), lh = LegIndex(m, 1, -1), rh = LegIndex(m, 1, 1);
    ASSERT_GE(std::min({lf, rf, lh, rh}), 0);

    // Four evenly spaced beats would lie 0.25 apart, so 0.15 leaves room for an uneven walk while
    // still refusing two feet that land together. The a < b test below visits each pair of legs
    // once.
    const std::vector<float> walk = Touchdowns(m, 0.05f);
    for (int a : {lf, rf, lh, rh})
        for (int b : {lf, rf, lh, rh})
            if (a < b) {
                EXPECT_GT(Apart(walk[a], walk[b]), 0.15f) << "walk: every foot falls on its own beat";
            }

    const std::vector<float> trot = Touchdowns(m, 1.0f);
    EXPECT_LT(Apart(trot[lf], trot[rh]), 0.02f) << "trot: left fore with right hind";
    EXPECT_LT(Apart(trot[rf], trot[lh]), 0.02f) << "trot: right fore with left hind";
    // Half a stride, 0.5, is the greatest distance possible, so 0.4 asks for nearly opposite
    // phases.
    EXPECT_GT(Apart(trot[lf], trot[rf]), 0.4f) << "trot: the two diagonals alternate";

    const std::vector<float> gallop = Touchdowns(m, 8.0f);
    EXPECT_LT(Apart(gallop[lf], gallop[rf]), 0.2f) << "gallop: the fore feet land close together";
    EXPECT_LT(Apart(gallop[lh], gallop[rh]), 0.2f) << "gallop: so do the hind feet";
    EXPECT_GT(Apart(gallop[lf], gallop[lh]), 0.3f) << "gallop: fore and hind pairs take turns";
    EXPECT_GT(Apart(gallop[lf], gallop[rh]), 0.3f) << "gallop: no diagonal pairs";
}

TEST(GaitPatternTest, StridesLengthenAndQuickenWithSpeed) {
    const CreatureModel m = CreatureBuilder::Build(Wolf());
    float lastFrequency = 0.0f, lastStride = 0.0f;
    // Stride length is speed divided by frequency. This asks for a stride at speed 10 more than
    // twice as long as at 0.5, since the loop below would also accept strides of constant length.
    EXPECT_GT(10.0f / CreatureGait::StrideFrequency(m, 10.0f), 2.0f * 0.5f / CreatureGait::StrideFrequency(m, 0.5f));
    for (float speed : {0.5f, 1.5f, 3.0f, 6.0f, 10.0f}) {
        const float f = CreatureGait::StrideFrequency(m, speed);
        EXPECT_GT(f, lastFrequency) << speed;
        // The factor 0.999 absorbs rounding where two speeds give the same stride length. On the
        // first pass lastStride is 0, so that comparison always holds.
        EXPECT_GE(speed / f, lastStride * 0.999f) << speed << ": a stride never shortens as the animal speeds up";
        lastFrequency = f;
        lastStride = speed / f;
    }
}

class ActionPoseTest : public ::testing::Test {
protected:
    ActionPoseTest() : model(CreatureBuilder::Build(Wolf())), h(CreatureGait::LegHeight(model)) {}
    // Speed and gait cycle keep their PoseInput defaults, so the pose depends on the state, its
    // normalized time and the clock. Grounded follows from flying alone, which means a swimming
    // pose still counts as grounded.
    Pose At(const std::string& state, float t, float time = 0.4f, bool swimming = false, bool flying = false) {
        PoseInput in;
        in.state = state;
        in.normalizedTime = t;
        in.time = time;
        in.swimming = swimming;
        in.flying = flying;
        in.grounded = !flying;
        return poser.Evaluate(model, in);
    }
    // Column 3 of the matrix holds its translation, which is where the part's own origin lies in
    // model space.
    Vec3 Pivot(const Pose& p, int part) const { return Vec3(CreaturePoser::PartToModel(model, p, part)[3]); }
    Vec3 SoleOf(const Pose& p, int pair, int side) const {
        return Sole(model, p, p.legs[static_cast<std::size_t>(LegIndex(model, pair, side))]);
    }

    // Members are initialised in declaration order, and h is computed from model, so model must
    // stay declared before h.
    CreatureModel model;
    float h;
    CreaturePoser poser;
};

TEST_F(ActionPoseTest, BiteLungesForwardOverPlantedFeet) {
    const int head = model.Find(PartRole::Head);
    const Pose rest = CreaturePoser::Rest(model), strike = At("Bite", 0.45f);
    // With the wolf's body length of 1.5 the head has to travel more than 0.3 forward and the
    // body, part 0, more than 0.18. The soles may move by just 1% of leg height, so the legs have
    // to bend to make up the difference.
    EXPECT_GT(Pivot(strike, head).z, Pivot(rest, head).z + 0.2f * model.shape.bodyLength) << "the head drives forward";
    EXPECT_LT(Pivot(strike, head).y, Pivot(rest, head).y - 0.05f) << "and down";
    EXPECT_GT(strike.parts[0].position.z, rest.parts[0].position.z + 0.12f * model.shape.bodyLength)
        << "the body follows";
    for (int pair : {0, 1})
        for (int side : {-1, 1})
            EXPECT_NEAR(glm::length(SoleOf(strike, pair, side) - SoleOf(rest, pair, side)), 0.0f, 0.01f * h)
                << "feet stay put";
}

TEST_F(ActionPoseTest, JumpStretchesThenTucksTheLegs) {
    const Pose rest = CreaturePoser::Rest(model), push = At("Jump", 0.3f), air = At("Jump", 0.55f),
               landed = At("Jump", 1.0f);
    for (int side : {-1, 1}) {
        // Heights relative to the body: the pose does not lift the animal, the jump does.
        auto rise = [&](const Pose& p, int pair) {
            // Positive when the leg is drawn up. With the body at 0.8 and the sole at 0 at rest, a
            // sole at 0.35 under the same body height gives -0.45 - (-0.8) = 0.35.
            return SoleOf(p, pair, side).y - p.parts[0].position.y -
                   (SoleOf(rest, pair, side).y - rest.parts[0].position.y);
        };
        EXPECT_LT(SoleOf(push, 1, side).z, SoleOf(rest, 1, side).z - 0.2f * h) << "hind feet stretch back on the push";
        EXPECT_GT(rise(air, 0), 0.4f * h) << "fore legs folded in the air";
        EXPECT_GT(rise(air, 1), 0.3f * h) << "hind legs tucked in the air";
        EXPECT_NEAR(SoleOf(landed, 0, side).y, 0.0f, 0.01f * h) << "on its feet again";
    }
}

TEST_F(ActionPoseTest, SwimmingPaddlesTheForeLegsInTurnWithTheHeadUp) {
    const Pose rest = CreaturePoser::Rest(model);
    float leftReach = -1e9f, rightReach = -1e9f, leftAtRightMax = 0.0f;
    // Samples two seconds at 60 steps a second. The stroke has to come from the clock, as the
    // normalized time stays 0 throughout.
    for (int k = 0; k < 120; ++k) {
        const Pose p = At("Swim", 0.0f, k / 60.0f, true);
        EXPECT_LT(p.parts[0].position.y, rest.parts[0].position.y - 0.2f * model.shape.bodyHeight)
            << "low in the water";
        EXPECT_LT((p.parts[0].rotation * math::kForward).y * -1.0f, 0.0f) << "nose up";
        const float l = SoleOf(p, 0, -1).z, r = SoleOf(p, 0, 1).z;
        leftReach = std::max(leftReach, l);
        // Remembers where the left paw was at the moment the right one reached farthest. If both
        // stroked together, that value would come close to leftReach and the last check would
        // fail.
        if (r > rightReach) rightReach = r, leftAtRightMax = l;
    }
    EXPECT_GT(leftReach, SoleOf(rest, 0, -1).z + 0.3f * h) << "the paw reaches forward";
    EXPECT_LT(leftAtRightMax, leftReach - 0.3f * h) << "the fore legs stroke in turn, not together";
}

TEST(GriffinPoseTest, WingsFoldOnTheGroundFlapAndGlideInTheAirLegsTucked) {
    const CreatureModel m = CreatureBuilder::Build(Griffin());
    CreaturePoser poser;
    const int wing = m.Find(PartRole::Wing, 1);
    const Pose rest = CreaturePoser::Rest(m);
    PoseInput ground;
    ground.state = "Walk";
    ground.speed = 1.0f;
    const Pose walking = poser.Evaluate(m, ground);
    // Folded: the right wing's span (+x at rest) lies along the back, pointing behind.
    const Vec3 span = walking.parts[static_cast<std::size_t>(wing)].rotation * Vec3(1, 0, 0);
    // The rotated span keeps length 1, so a z below -0.9 puts it within about 26 degrees of
    // straight back.
    EXPECT_LT(span.z, -0.9f);

    float fastest = 0.0f, calmest = 1e9f;
    const float dt = 1.0f / 60.0f;
    Quat last{};
    for (int k = 0; k < 60 * 7; ++k) {
        PoseInput air = ground;
        air.state = "Fly";
        air.flying = true;
        air.grounded = false;
        air.time = k * dt;
        const Pose p = poser.Evaluate(m, air);
        const Quat q = p.parts[static_cast<std::size_t>(wing)].rotation;
        // The first frame has no predecessor and would be compared with the initial value of last,
        // so it is left out of both extremes.
        if (k > 0) {
            const float rate = math::Angle(q, last) / dt;
            fastest = std::max(fastest, rate);
            calmest = std::min(calmest, rate);
        }
        last = q;
        const float h = CreatureGait::LegHeight(m);
        // Maps model space into the body's frame, so a pitched or raised body does not distort the
        // belly and hip checks below.
        const Mat4 toBody = glm::inverse(CreaturePoser::PartToModel(m, p, 0));
        for (std::size_t leg = 0; leg < p.legs.size(); ++leg) {
            const float below = p.parts[0].position.y - Sole(m, p, p.legs[leg]).y;
            const float restBelow = rest.parts[0].position.y - Sole(m, rest, rest.legs[leg]).y;
            // ASSERT stops at the first bad leg; with 420 frames of several legs each, EXPECT
            // could repeat one failure many times.
            ASSERT_LT(below, restBelow - 0.3f * h) << "legs tucked up, leg " << leg;
            // In the body's own frame: nothing hangs below the belly, and the hind feet are
            // folded forward under it rather than trailing behind the hips.
            const CreaturePart& upper = m.parts[static_cast<std::size_t>(p.legs[leg].upper)];
            const Vec3 sole = Vec3(toBody * Vec4(Sole(m, p, p.legs[leg]), 1.0f));
            // The belly lies half the body height below the body's origin, 0.3 for this 0.6 body,
            // and the feet may hang 15% of leg height lower.
            ASSERT_GT(sole.y, -0.5f * m.shape.bodyHeight - 0.15f * h) << "leg " << leg << " hangs below the belly";
            if (upper.pair > 0) {
                ASSERT_GT(sole.z, upper.restPosition.z - 0.1f * h) << "hind leg " << leg << " trails behind";
            }
        }
    }
    // One flight must contain both extremes. At 60 steps a second, a rate of 300 is a turn of 5
    // between two frames and 20 is about 0.33, in the unit math::Angle returns.
    EXPECT_GT(fastest, 300.0f) << "wing beats";
    EXPECT_LT(calmest, 20.0f) << "and glides between them";
}

}  // namespace
}  // namespace wk
