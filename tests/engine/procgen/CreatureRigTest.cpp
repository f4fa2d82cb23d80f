// A creature rig follows its animator, crossfading from the state it leaves into the new one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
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

}  // namespace
}  // namespace wk
