// A creature rig follows its animator, crossfading from the state it leaves into the new
// one, and stands its planted feet on the ground the scene reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/geometry/HeightField.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

TEST(CreatureRigTest, AStateChangeEasesFromThePoseItLeaves) {
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>());
    auto c = std::make_shared<AnimatorController>("rig");
    c->AddTrigger("Flip");
    c->AddState("Idle", 1.0f);
    c->AddState("Flipped", 1.0f);
    c->SetDefaultState("Idle");
    c->AddTransition("Idle", "Flipped").If("Flip").Duration(0.4f);
    // A state whose every frame lies on its side: without a crossfade the body would snap.
    CreaturePoser poser;
    poser.Register("Flipped", [](const CreatureModel&, const PoseInput&, Pose& p) {
        p.parts[0].rotation = math::AngleAxis(90.0f, math::kForward);
    });
    GameObject* o = engine.CreateObject("animal");
    auto* animator = o->AddComponent<Animator>(c);
    CreatureRig* rig = CreatureRig::Attach(*o, CreatureBuilder::Build(CreatureShape::Quadruped()));
    rig->farDistance = 0.0f;
    rig->poser = &poser;
    const float dt = 0.02f;
    for (int i = 0; i < 10; ++i) engine.Step(dt);
    auto roll = [&] { return math::Angle(rig->part(0)->transform().localRotation() * math::kUp, math::kUp); };
    EXPECT_LT(roll(), 2.0f);

    animator->SetTrigger("Flip");
    engine.Step(dt);
    EXPECT_LT(roll(), 20.0f) << "the fade has only begun";
    for (int i = 0; i < 9; ++i) engine.Step(dt);
    EXPECT_NEAR(roll(), 45.0f, 20.0f) << "halfway through the fade";
    for (int i = 0; i < 20; ++i) engine.Step(dt);
    EXPECT_NEAR(roll(), 90.0f, 0.5f) << "the new state alone once the fade is over";
}


// Sloped ground under an animal standing at the origin: a plain incline uphill toward +z,
// or a ridge across the body's middle falling away both ways.
struct SlopeCase {
    std::string name;
    float degrees;
    bool ridge;
    bool pitched;        // the body tilted with the slope under it, as the game's animals are
    float lift = 0.0f;   // metres the animal stands above the ground (on a rock the probe does not know)
    float speed = 0.0f;  // m/s over the ground
};

class FeetOnSlopeTest : public ::testing::TestWithParam<SlopeCase> {
protected:
    void SetUp() override {
        const SlopeCase& c = GetParam();
        const float k = std::tan(c.degrees * math::kDeg2Rad);
        field = HeightField(41, 0.25f);
        for (int iz = 0; iz < field.Resolution(); ++iz)
            for (int ix = 0; ix < field.Resolution(); ++ix)
                field.Set(ix, iz, c.ridge ? -std::abs(field.ZOf(iz)) * k : field.ZOf(iz) * k);
        CreatureRig::SetGround([this](float x, float z, float& y) {
            y = field.Sample(x, z);
            return true;
        });
    }
    void TearDown() override { CreatureRig::SetGround(nullptr); }

    // Stands a wolf-sized animal (scaled as the player's are) on the ground and lets the rig
    // pose it for a few frames; returns the rig.
    CreatureRig* Stand(Engine& engine) {
        const SlopeCase& c = GetParam();
        GameObject* o = engine.CreateObject("animal");
        o->transform().SetLocalScale(Vec3(1.5f));
        o->transform().SetPosition({0.0f, field.Sample(0.0f, 0.0f) + c.lift, 0.0f});
        if (c.pitched && !c.ridge) o->transform().SetRotation(math::AngleAxis(-c.degrees, Vec3(1, 0, 0)));
        CreatureShape shape = CreatureShape::Quadruped();
        shape.bodyLength = 1.5f, shape.legLength = 0.75f, shape.bodyHeight = 0.55f;
        CreatureRig* rig = CreatureRig::Attach(*o, CreatureBuilder::Build(shape));
        rig->farDistance = 0.0f;
        rig->state = c.speed > 0.0f ? "Walk" : "Idle";
        rig->speedOverride = c.speed;
        for (int i = 0; i < 8; ++i) engine.Step(1.0f / 60.0f);
        return rig;
    }
    // Each jointed leg's sole in the world, and the ground's height under it.
    std::vector<std::pair<Vec3, float>> Soles(const CreatureRig& rig) const {
        std::vector<std::pair<Vec3, float>> out;
        const CreatureModel& m = rig.model();
        for (std::size_t i = 0; i < m.parts.size(); ++i) {
            if (m.parts[i].role != PartRole::LowerLeg) continue;
            const Vec3 w =
                Vec3(rig.part(static_cast<int>(i))->transform().localToWorldMatrix() * Vec4(m.parts[i].sole, 1.0f));
            out.emplace_back(w, field.Sample(w.x, w.z));
        }
        return out;
    }

    HeightField field;
};

TEST_P(FeetOnSlopeTest, PlantedFeetStandOnTheGround) {
    const SlopeCase& c = GetParam();
    Engine engine;
    CreatureRig* rig = Stand(engine);
    constexpr float kTolerance = 0.03f;  // metres, for legs about 1.2 m long
    const auto soles = Soles(*rig);
    ASSERT_EQ(soles.size(), 4u);
    int onGround = 0;
    for (const auto& [sole, ground] : soles) {
        if (c.lift > 0.0f) {
            // Not the ground the probe knows: the feet stay on the plane the animal stands on.
            EXPECT_NEAR(sole.y, ground + c.lift, kTolerance) << "foot at z " << sole.z;
            continue;
        }
        EXPECT_GT(sole.y, ground - kTolerance) << "no foot sinks in; foot at z " << sole.z;
        if (c.speed <= 0.0f) {
            EXPECT_NEAR(sole.y, ground, kTolerance) << "standing, every foot is planted; foot at z " << sole.z;
        }
        onGround += std::abs(sole.y - ground) < kTolerance ? 1 : 0;
    }
    if (c.lift <= 0.0f) {
        EXPECT_GE(onGround, 2) << "a walk keeps at least two feet on the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, FeetOnSlopeTest,
                         ::testing::Values(SlopeCase{"Flat", 0.0f, false, false},
                                           SlopeCase{"Incline15Pitched", 15.0f, false, true},
                                           SlopeCase{"Incline25Pitched", 25.0f, false, true},
                                           SlopeCase{"Incline12Level", 12.0f, false, false},
                                           SlopeCase{"Ridge10", 10.0f, true, false},
                                           SlopeCase{"Incline20Walking", 20.0f, false, true, 0.0f, 1.2f},
                                           SlopeCase{"OnARock", 15.0f, false, true, 0.8f}),
                         [](const ::testing::TestParamInfo<SlopeCase>& i) { return i.param.name; });

}  // namespace
}  // namespace wk
