// Animator state machine: transitions, conditions, exit times, crossfades, parameters
// and time scale.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Drives animators through a real Engine in fixed steps and checks which state they are in, how
// far through it they are and which events were sent. A test builds a controller, hands it to
// Make, sets parameters and then steps; a parameter change shows in the current state only after
// the next step. The step that takes a transition leaves the new state at time 0, and the expected
// numbers count from there. Most steps are 0.125 s, which adds up exactly in binary, so exit
// points are hit and not just missed.
class AnimatorTest : public ::testing::Test {
protected:
    // The system goes in before any animator exists; the last test in the file covers the opposite
    // order.
    AnimatorTest() { engine.AddSystem(std::make_unique<AnimationSystem>()); }

    // Puts a Behaviour beside the Animator on the same object, so the clip events the Animator
    // sends there can be heard. A null controller is allowed. Each call points relay at the newest
    // object.
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        GameObject* o = engine.CreateObject("model");
        relay = o->AddComponent<Behaviour>();
        return o->AddComponent<Animator>(std::move(c));
    }
    // Counts a message on the object made last, so it has to follow Make: before that relay is
    // null. The handler holds its own copy of the name and adds to the fixture's map.
    void Count(const std::string& message) {
        relay->OnMessage(message, [this, message](const std::any&) { ++counts[message]; });
    }
    // Takes separate steps, not one long one, because transitions and exit points are looked at
    // step by step.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    // Idle (loop, 1 s) -> Bite (0.5 s, once) on the Attack trigger; back at the end.
    static std::shared_ptr<AnimatorController> BiteController() {
        auto c = std::make_shared<AnimatorController>("bite");
        // Dead names both this bool and a state further down; the two are looked up separately.
        c->AddTrigger("Attack").AddBool("Dead");
        c->AddState("Idle", 1.0f);
        // An event at time 0 goes out on entering the state, so the number of BiteStart messages
        // is the number of times Bite was entered.
        c->AddState("Bite", 0.5f, false).AddEvent(0.0f, "BiteStart");
        c->AddState("Dead", 2.0f, false);
        c->AddTransition("Idle", "Bite").If("Attack");
        // No condition, only an exit time in clip lengths: 1.0 is the whole 0.5 s of Bite.
        c->AddTransition("Bite", "Idle").ExitTime(1.0f);
        c->AddAnyStateTransition("Dead").If("Dead");
        return c;
    }

    Engine engine;
    // Belongs to the object of the latest Make; null until the first one.
    Behaviour* relay = nullptr;
    std::map<std::string, int> counts;
};

// Nothing is stepped here: the default state and parameter values must hold as soon as the
// component is added. Walk is added first, so Idle can only come from SetDefaultState.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed", 1.5f).AddInt("Mode", 2).AddBool("Grounded", true);
    c->AddState("Walk", 1.0f);
    c->AddState("Idle", 1.0f);
    c->SetDefaultState("Idle");
    Animator* a = Make(c);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("Mode"), 2);
    EXPECT_TRUE(a->GetBool("Grounded"));
}

// If the trigger stayed set, Idle would go back to Bite each time Bite ended, and the 5 s run
// would count several BiteStart messages instead of one.
TEST_F(AnimatorTest, TriggerIsConsumedSoItsTransitionFiresOnce) {
    Animator* a = Make(BiteController());
    Count("BiteStart");
    a->SetTrigger("Attack");
    engine.Step(0.125f);
    EXPECT_EQ(a->currentStateName(), "Bite");
    EXPECT_FALSE(a->GetBool("Attack"));
    Run(40, 0.125f);  // 5 s: Bite ends, Idle loops on
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(counts["BiteStart"], 1);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    Animator* a = Make(BiteController());
    Count("BiteStart");
    a->SetTrigger("Attack");
    engine.Step(0.125f);
    a->SetTrigger("Attack");  // Bite has no way out on Attack: it stays set
    Run(2, 0.125f);
    // GetBool only looks at a trigger and does not use it up; the transition below still finds it
    // set.
    EXPECT_TRUE(a->GetBool("Attack"));
    // Bite is at 0.25 s here. The second of these steps brings it to its 0.5 s end, which leaves
    // two more for Idle to take the trigger.
    Run(4, 0.125f);  // Bite ends, Idle takes the waiting trigger
    EXPECT_EQ(a->currentStateName(), "Bite");
    EXPECT_FALSE(a->GetBool("Attack"));
    // Long enough for the second Bite to end, so the animator is back in Idle, where a set Attack
    // would be taken at once.
    Run(20, 0.125f);
    EXPECT_EQ(counts["BiteStart"], 2);
    a->SetTrigger("Attack");
    // Cleared before any step could see it, so the count must stay at 2.
    a->ResetTrigger("Attack");
    Run(4, 0.125f);
    EXPECT_EQ(counts["BiteStart"], 2);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndDoesNotRestartItself) {
    for (const char* from : {"Idle", "Bite"}) {
        SCOPED_TRACE(from);
        // Each pass gets its own object and animator in the same engine; the one from the pass
        // before simply keeps running.
        Animator* a = Make(BiteController());
        a->Play(from);
        // A single step keeps Bite at 0.125 s of its 0.5 s, so it is left through the any-state
        // transition and not through its own exit time.
        engine.Step(0.125f);
        a->SetBool("Dead", true);
        engine.Step(0.125f);
        EXPECT_EQ(a->currentStateName(), "Dead");
        // Four steps are 0.5 s of Dead's 2 s, which gives 0.25. Entering it again on each step
        // would hold the time at 0.
        Run(4, 0.125f);
        // Still the same pass: the bool keeps holding but Dead isn't re-entered.
        EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionCanBeAllowedToRestartItsState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Hit");
    c->AddState("Idle", 1.0f);
    c->AddState("Flinch", 1.0f, false);
    // ToSelf is what lets the transition fire while Flinch is already the current state. Without
    // it the second Hit would not rewind the clip.
    c->AddAnyStateTransition("Flinch").If("Hit").ToSelf();
    Animator* a = Make(c);
    a->SetTrigger("Hit");
    // The first step enters Flinch at 0 and the other two add 0.125 each, hence 0.25.
    Run(3, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    a->SetTrigger("Hit");
    engine.Step(0.125f);
    EXPECT_EQ(a->currentStateName(), "Flinch");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilThatPointOfTheClip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Attack", 1.0f, false);
    c->AddState("Idle", 1.0f);
    c->AddTransition("Attack", "Idle").ExitTime(0.75f);
    Animator* a = Make(c);
    Run(5, 0.125f);  // 0.625
    EXPECT_EQ(a->currentStateName(), "Attack");
    engine.Step(0.125f);  // 0.75
    EXPECT_EQ(a->currentStateName(), "Idle");
}

// A looping state passes its exit point again in each cycle, at 0.5, 1.5 and so on, and the
// conditions count only at those moments.
TEST_F(AnimatorTest, LoopingExitTimeIsOfferedOncePerCycle) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Running", true);
    c->AddState("Run", 1.0f);
    c->AddState("Stop", 1.0f, false);
    c->AddTransition("Run", "Stop").ExitTime(0.5f).IfNot("Running");
    Animator* a = Make(c);
    Run(6, 0.125f);  // 0.75: the exit point of cycle 0 passed while still running
    // The bool now allows the transition, but the point at 0.5 is already behind, so Run has to go
    // on until 1.5 and must not leave late.
    a->SetBool("Running", false);
    Run(5, 0.125f);  // 1.375
    EXPECT_EQ(a->currentStateName(), "Run");
    engine.Step(0.125f);  // 1.5: the next cycle's exit point
    EXPECT_EQ(a->currentStateName(), "Stop");
}

// One row of the table: a single parameter of the given type, one condition on it, and whether the
// transition from A to B should happen.
struct ConditionCase {
    const char* label;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;  // bool: 0/1, int: truncated
    bool taken;
};

// Joins the fixture's engine and helpers with a table row from GetParam.
class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionIsTakenExactlyWhenTheConditionHolds) {
    const ConditionCase& k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    switch (k.type) {
        case AnimatorParameterType::Float: c->AddFloat("p"); break;
        case AnimatorParameterType::Int: c->AddInt("p"); break;
        // Starts as the opposite of the value under test, so a SetBool that did nothing would give
        // the wrong result in each bool row.
        case AnimatorParameterType::Bool: c->AddBool("p", k.value == 0.0f); break;
        case AnimatorParameterType::Trigger: c->AddTrigger("p"); break;
    }
    c->AddState("A", 1.0f);
    c->AddState("B", 1.0f);
    c->AddTransition("A", "B").Add(k.mode, "p", k.threshold);
    Animator* a = Make(c);
    switch (k.type) {
        case AnimatorParameterType::Float: a->SetFloat("p", k.value); break;
        case AnimatorParameterType::Int: a->SetInteger("p", static_cast<int>(k.value)); break;
        case AnimatorParameterType::Bool: a->SetBool("p", k.value != 0.0f); break;
        case AnimatorParameterType::Trigger:
            // A trigger can only be set, not given a value, so the unset row leaves it alone.
            if (k.value != 0.0f) a->SetTrigger("p");
            break;
    }
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), k.taken ? "B" : "A");
}

using T = AnimatorParameterType;
using M = AnimatorConditionMode;
// Rows at the threshold itself show that Greater and Less are strict. The last row compares 0 with
// 0 and would match if Equals worked on floats; it expects the transition not to be taken. The
// labels become part of the test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"FloatAbove", T::Float, M::Greater, 0.5f, 0.6f, true},
                                           ConditionCase{"FloatAtIsNotAbove", T::Float, M::Greater, 0.5f, 0.5f, false},
                                           ConditionCase{"FloatBelow", T::Float, M::Less, 0.5f, 0.4f, true},
                                           ConditionCase{"FloatAtIsNotBelow", T::Float, M::Less, 0.5f, 0.5f, false},
                                           ConditionCase{"BoolTrue", T::Bool, M::If, 0.0f, 1.0f, true},
                                           ConditionCase{"BoolFalseFailsIf", T::Bool, M::If, 0.0f, 0.0f, false},
                                           ConditionCase{"BoolFalse", T::Bool, M::IfNot, 0.0f, 0.0f, true},
                                           ConditionCase{"BoolTrueFailsIfNot", T::Bool, M::IfNot, 0.0f, 1.0f, false},
                                           ConditionCase{"IntEquals", T::Int, M::Equals, 3.0f, 3.0f, true},
                                           ConditionCase{"IntDiffers", T::Int, M::Equals, 3.0f, 4.0f, false},
                                           ConditionCase{"IntNotEqual", T::Int, M::NotEqual, 3.0f, 4.0f, true},
                                           ConditionCase{"IntAbove", T::Int, M::Greater, 2.0f, 3.0f, true},
                                           ConditionCase{"IntAtIsNotBelow", T::Int, M::Less, 2.0f, 2.0f, false},
                                           ConditionCase{"TriggerSet", T::Trigger, M::If, 0.0f, 1.0f, true},
                                           ConditionCase{"TriggerUnset", T::Trigger, M::If, 0.0f, 0.0f, false},
                                           ConditionCase{"FloatCantUseEquals", T::Float, M::Equals, 0.0f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<ConditionCase>& i) { return std::string(i.param.label); });

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed").AddBool("Grounded");
    c->AddState("Idle", 1.0f);
    c->AddState("Run", 1.0f);
    c->AddTransition("Idle", "Run").Greater("Speed", 0.1f).If("Grounded");
    Animator* a = Make(c);
    // Speed alone passes its test of 0.1, but Grounded is still false by default, so the first
    // step must stay in Idle.
    a->SetFloat("Speed", 2.0f);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->SetBool("Grounded", true);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Run");
}

TEST_F(AnimatorTest, CrossfadeExposesThePreviousStateAndARisingWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Idle", 1.0f);
    c->AddState("Walk", 1.0f);
    c->AddTransition("Idle", "Walk").If("Go").Duration(0.25f);
    Animator* a = Make(c);
    Run(2, 0.125f);
    a->SetTrigger("Go");
    // Idle reaches 0.375 and the fade begins. The next step brings Idle to 0.5 and the fade to
    // 0.125 of 0.25 s, a weight of 0.5; the one after that completes it.
    engine.Step(0.125f);
    ASSERT_TRUE(a->IsInTransition());
    engine.Step(0.125f);
    AnimatorPose p = a->pose();
    EXPECT_EQ(p.stateName, "Walk");
    EXPECT_EQ(p.previousStateName, "Idle");
    EXPECT_FLOAT_EQ(p.blendWeight, 0.5f);
    EXPECT_FLOAT_EQ(p.previousCycle, 0.5f);  // the old state keeps moving while it fades
    engine.Step(0.125f);
    EXPECT_FALSE(a->IsInTransition());
    p = a->pose();
    EXPECT_TRUE(p.previousStateName.empty());
    EXPECT_FLOAT_EQ(p.blendWeight, 1.0f);
}

// normalizedTime keeps counting past 1 for both kinds of state; only the pose's cycle differs. At
// 1.25 the loop wraps to 0.25, while the one-shot stays on its last frame at 1.
TEST_F(AnimatorTest, PoseCycleWrapsForLoopsAndHoldsForOneShots) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Loop", 1.0f);
    c->AddState("Once", 1.0f, false);
    Animator* a = Make(c);
    Run(10, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(a->pose().cycle, 0.25f);
    // Play starts the new state from 0, so the same ten steps lead to 1.25 again.
    a->Play("Once");
    Run(10, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(a->pose().cycle, 1.0f);
}

// A 2 s clip at state speed 2 lasts 1 s. The animator's own speed of 0.5 then turns 0.5 s of steps
// into 0.25 s, a quarter of that length.
TEST_F(AnimatorTest, SpeedScalesTimeAndStateLengthFollowsTheStateSpeed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", 2.0f).SetSpeed(2.0f);
    Animator* a = Make(c);
    EXPECT_FLOAT_EQ(a->currentStateLength(), 1.0f);
    a->SetSpeed(0.5f);
    Run(4, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, HasParameterReportsEveryKindAndUnknownNamesLogOnce) {
    Animator* a = Make(BiteController());
    EXPECT_TRUE(a->HasParameter("Attack"));
    EXPECT_TRUE(a->HasParameter("Dead"));
    EXPECT_TRUE(a->HasParameter("Dead", AnimatorParameterType::Bool));
    EXPECT_FALSE(a->HasParameter("Dead", AnimatorParameterType::Trigger));
    EXPECT_FALSE(a->HasParameter("Howl"));

    std::vector<std::string> lines;
    // The sink writes to a local vector, so the old one has to be put back before the test
    // returns.
    auto old = Log::SetSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    a->SetTrigger("Howl");
    a->SetTrigger("Howl");
    // Howl has been reported already, and a different setter or a getter does not report it again.
    // Reading an unknown float gives 0.
    a->SetFloat("Howl", 1.0f);
    EXPECT_EQ(a->GetFloat("Howl"), 0.0f);
    EXPECT_EQ(lines.size(), 1u);
    a->SetBool("Roll", true);
    EXPECT_EQ(lines.size(), 2u);
    a->SetFloat("Attack", 1.0f);  // wrong type: ignored, logged
    EXPECT_EQ(lines.size(), 3u);
    a->Play("Nowhere");
    EXPECT_EQ(lines.size(), 4u);
    Log::SetSink(old);
    // None of the refused calls may have left a trace: Attack was not set by the float, and Play
    // did not leave Idle.
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnimatorWithoutControllerIgnoresEverything) {
    auto old = Log::SetSink([](LogLevel, std::string_view) {});
    Animator* a = Make(nullptr);
    a->SetTrigger("Attack");
    a->Play("Bite");
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_FALSE(a->HasParameter("Attack"));
    Log::SetSink(old);
}

// Both animators reach 0.25 before the freeze. Eight more steps at scale 0 leave the first there
// and take the unscaled one to 1.25.
TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessTheAnimatorRunsUnscaled) {
    Animator* a = Make(BiteController());
    Animator* b = Make(BiteController());
    b->SetUpdateUnscaled(true);
    Run(2, 0.125f);
    Time::SetTimeScale(0.0f);
    // Set while time stands still: the trigger is not taken during the frozen steps but is kept
    // for the first one that moves.
    a->SetTrigger("Attack");
    Run(8, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(b->normalizedTime(), 1.25f);
    // The scale is global and would carry over into later tests. The checks above are EXPECT,
    // which goes on after a failure, so this is still reached.
    Time::SetTimeScale(1.0f);
    engine.Step(0.125f);
    EXPECT_EQ(a->currentStateName(), "Bite");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndResumes) {
    Animator* a = Make(BiteController());
    Run(2, 0.125f);
    a->SetEnabled(false);
    Run(4, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    a->SetEnabled(true);
    engine.Step(0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
}

// Uses its own Engine because the fixture's already has the system in it.
TEST(AnimationSystemTest, PicksUpAnimatorsEnabledBeforeItWasAdded) {
    Engine engine;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 1.0f);
    auto old = Log::SetSink([](LogLevel, std::string_view) {});
    Animator* a = engine.CreateObject("early")->AddComponent<Animator>(c);
    Log::SetSink(old);
    engine.AddSystem(std::make_unique<AnimationSystem>());
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    // The pointer is not used after this. The system's count is read only after another step.
    engine.Destroy(&a->gameObject());
    engine.Step(0.25f);
    EXPECT_EQ(engine.GetSystem<AnimationSystem>()->animatorCount(), 0);
}

}  // namespace
}  // namespace wk
