// Procedural poses: locomotion scaled by speed, the state poses, and the state table.
#include <gtest/gtest.h>

#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreaturePoser.h"

namespace wk {
namespace {

// Checks what the poser makes of a state name, a normalized time, a speed and a clock time. Most
// tests go through At, which fills a PoseInput and evaluates it on one shared quadruped; the
// result is then judged by a part's turn from identity or by where its pivot lands in the model.
// Each test gets a newly constructed fixture, so poses and aliases added to its poser start
// afresh. The last test needs other body plans and builds its own fish and bird.
class CreaturePoserTest : public ::testing::Test {
protected:
    CreaturePoserTest() : model(CreatureBuilder::Build(CreatureShape::Quadruped())) {}

    // The default time is not zero, so motion driven by the clock is not sampled only at its
    // starting point.
    Pose At(const std::string& state, float t, float speed = 0.0f, float time = 0.37f) {
        PoseInput in;
        in.state = state;
        in.normalizedTime = t;
        in.speed = speed;
        in.time = time;
        return poser.Evaluate(model, in);
    }
    // Where a part's pivot ends up in the model's space.
    Vec3 WorldPivot(const Pose& p, int part) const {
        Mat4 m(1.0f);
        std::vector<int> chain;
        // Walks up the parent links until a negative index marks the root, inserting at the front
        // so that the root comes first. Part transforms are relative to their parent, so
        // multiplying in any other order would give a wrong place.
        for (int i = part; i >= 0; i = model.parts[static_cast<std::size_t>(i)].parent) chain.insert(chain.begin(), i);
        for (int i : chain)
            m = m * glm::translate(Mat4(1.0f), p.parts[static_cast<std::size_t>(i)].position) *
                glm::mat4_cast(p.parts[static_cast<std::size_t>(i)].rotation);
        // The fourth column is the translation. The part's own rotation is multiplied in last and
        // does not move its own pivot.
        return Vec3(m[3]);
    }
    float Angle(const Pose& p, int part) const {
        return math::Angle(p.parts[static_cast<std::size_t>(part)].rotation, math::kIdentity);
    }

    CreatureModel model;
    CreaturePoser poser;
};

TEST_F(CreaturePoserTest, StandingStillIsTheRestPoseForLegs) {
    const Pose rest = CreaturePoser::Rest(model), still = At("Walk", 0.3f, 0.0f);
    ASSERT_EQ(still.parts.size(), model.parts.size());
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        EXPECT_EQ(rest.parts[i].position, model.parts[i].restPosition);
        if (model.parts[i].role == PartRole::Leg) {
            // Only legs are held to rest at zero speed; the other parts may still move with time.
            EXPECT_NEAR(Angle(still, static_cast<int>(i)), 0.0f, 1e-3f);
        }
    }
}

TEST_F(CreaturePoserTest, HeadGoesDownToEatAndUpToHowl) {
    const int head = model.Find(PartRole::Head);
    const float rest = WorldPivot(CreaturePoser::Rest(model), head).y;
    EXPECT_LT(WorldPivot(At("Eat", 0.5f), head).y, rest - 0.1f);
    EXPECT_LT(WorldPivot(At("Drink", 0.5f), head).y, WorldPivot(At("Eat", 0.5f), head).y);
    EXPECT_GT(WorldPivot(At("Howl", 0.5f), head).y, rest + 0.05f);
    // Both ease back to rest at the end of the state.
    EXPECT_NEAR(WorldPivot(At("Eat", 1.0f), head).y, rest, 0.02f);
}

TEST_F(CreaturePoserTest, BiteOpensTheJawMidwayAndClosesIt) {
    const int jaw = model.Find(PartRole::Jaw);
    EXPECT_NEAR(Angle(At("Bite", 0.0f), jaw), 0.0f, 1e-3f);
    EXPECT_GT(Angle(At("Bite", 0.4f), jaw), 30.0f);
    EXPECT_NEAR(Angle(At("Bite", 1.0f), jaw), 0.0f, 1e-3f);
    // The two variants of the sideways snap turn opposite ways.
    PoseInput in;
    in.state = "BiteSide";
    in.normalizedTime = 0.5f;
    const Quat a = poser.Evaluate(model, in).parts[0].rotation;
    in.variant = 1;
    const Quat b = poser.Evaluate(model, in).parts[0].rotation;
    // Each dot product is the sideways component of the turned forward axis. Opposite signs
    // multiply to a negative number, and a variant that did not turn at all would give zero and
    // fail too.
    EXPECT_LT(glm::dot(a * math::kForward, math::kRight) * glm::dot(b * math::kForward, math::kRight), 0.0f);
}

TEST_F(CreaturePoserTest, DeathLiesOnItsSideOnTheGround) {
    const Pose dead = At("Death", 1.0f, 3.0f);
    const Vec3 up = dead.parts[0].rotation * math::kUp;
    // The sign is dropped because falling to either side is accepted.
    EXPECT_NEAR(std::abs(up.x), 1.0f, 1e-3f) << "rolled onto its side";
    // On its side the body rests on its flank, so its centre sits half a width above y = 0.
    EXPECT_NEAR(dead.parts[0].position.y, model.shape.bodyWidth * 0.5f, 1e-3f);
    // It stays down: later in the state, at another moment and speed, nothing has moved.
    const Pose still = At("Death", 0.8f, 0.0f, 5.3f);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The
        // tolerance of 1e-5 allows about half a degree of difference.
        EXPECT_NEAR(std::abs(glm::dot(dead.parts[i].rotation, still.parts[i].rotation)), 1.0f, 1e-5f)
            << model.parts[i].name;
        EXPECT_NEAR(glm::length(dead.parts[i].position - still.parts[i].position), 0.0f, 1e-5f) << model.parts[i].name;
    }
    // Lying down: every pivot of the animal is within its own height of the ground.
    for (std::size_t i = 0; i < model.parts.size(); ++i)
        EXPECT_LT(WorldPivot(dead, static_cast<int>(i)).y, model.shape.bodyHeight + model.shape.headSize)
            << model.parts[i].name;
    const Pose fallen = At("Fall", 1.0f);
    // A sideways component above 0.9 means the up axis has tipped more than about 64 degrees.
    EXPECT_GT(std::abs((fallen.parts[0].rotation * math::kUp).x), 0.9f);
}

TEST_F(CreaturePoserTest, UnknownStatesWalkAndAliasesCopyPoses) {
    const int jaw = model.Find(PartRole::Jaw);
    const Pose unknown = At("Wander", 0.5f, 2.0f), walk = At("Walk", 0.5f, 2.0f);
    for (std::size_t i = 0; i < model.parts.size(); ++i) EXPECT_EQ(unknown.parts[i].rotation, walk.parts[i].rotation);
    // Checked before aliasing, so that the later success can only come from the Alias call.
    EXPECT_FALSE(poser.Has("Attack"));
    poser.Alias("Attack", "Bite");
    EXPECT_TRUE(poser.Has("Attack"));
    EXPECT_EQ(At("Attack", 0.4f).parts[static_cast<std::size_t>(jaw)].rotation,
              At("Bite", 0.4f).parts[static_cast<std::size_t>(jaw)].rotation);
    poser.Alias("Roar", "NoSuchPose");  // logs how to fix it, changes nothing
    EXPECT_FALSE(poser.Has("Roar"));
    poser.Register("Spin", [](const CreatureModel&, const PoseInput& in, Pose& p) {
        // A quarter of the state turns the body 360 * 0.25 = 90 degrees, which the check below
        // expects.
        p.parts[0].rotation = math::AngleAxis(360.0f * in.normalizedTime, math::kUp);
    });
    EXPECT_NEAR(Angle(At("Spin", 0.25f), 0), 90.0f, 1e-2f);
}

TEST(CreaturePoserPlans, SwimmersWaveTheirTailAndFliersFlap) {
    CreaturePoser poser;
    const CreatureModel fish = CreatureBuilder::Build(CreatureShape::Swimmer());
    const CreatureModel bird = CreatureBuilder::Build(CreatureShape::Flier());
    PoseInput in;
    in.state = "Swim";
    in.speed = 1.0f;
    float tailMax = 0, wingMax = 0;
    // Samples 0 to 1.33 seconds and keeps the largest angle, since a swinging part may pass
    // through rest at any single moment.
    for (int k = 0; k < 20; ++k) {
        in.time = k * 0.07f;
        tailMax = std::max(
            tailMax,
            math::Angle(poser.Evaluate(fish, in).parts[static_cast<std::size_t>(fish.Find(PartRole::Tail))].rotation,
                        math::kIdentity));
        // A copy, so the flying flags never reach the input the fish is evaluated with.
        PoseInput fly = in;
        fly.state = "Fly";
        fly.flying = true;
        fly.grounded = false;
        wingMax = std::max(
            wingMax,
            math::Angle(
                poser.Evaluate(bird, fly).parts[static_cast<std::size_t>(bird.Find(PartRole::Wing, 1))].rotation,
                math::kIdentity));
    }
    EXPECT_GT(tailMax, 10.0f);
    EXPECT_GT(wingMax, 25.0f);
}

}  // namespace
}  // namespace wk
