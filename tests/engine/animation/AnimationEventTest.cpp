// Animation events: delivered as messages at their clip time, once per passed cycle.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Steps an engine with fixed frame times and checks which animation events reach a listener, in
// which frame and in what order. Make puts a relay Behaviour and an Animator on one object. When a
// Step moves the clip past an event's time, the relay's handler adds the event name and frame
// number to heard, and an int argument, if there is one, to args. Make has to come before Run,
// because it creates the object and sets relay.
class AnimationEventTest : public ::testing::Test {
protected:
    AnimationEventTest() { engine.AddSystem(std::make_unique<AnimationSystem>()); }

    Animator* Make(std::shared_ptr<AnimatorController> c) {
        GameObject* o = engine.CreateObject("model");
        relay = o->AddComponent<Behaviour>();
        for (const char* name : {"Step", "Hit", "Other"})
            relay->OnMessage(name, [this, name](const std::any& arg) {
                // Frame numbers count from the test's first Step, so Step@4 is the fourth one.
                heard.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()));
                if (arg.has_value()) args.push_back(std::any_cast<int>(arg));
            });
        return o->AddComponent<Animator>(std::move(c));
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    Behaviour* relay = nullptr;
    std::vector<std::string> heard;
    std::vector<int> args;
};

TEST_F(AnimationEventTest, EventArrivesInTheFrameThatReachesItsTimeOncePerLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", 1.0f).AddEvent(0.5f, "Step", 7);
    Make(c);
    // Three frames reach 0.375 s, short of the mark. 0.125 is exact in binary, so the fourth lands
    // on 0.5 without rounding.
    Run(3, 0.125f);
    EXPECT_TRUE(heard.empty());
    engine.Step(0.125f);  // 0.5
    EXPECT_EQ(heard, std::vector<std::string>{"Step@4"});
    EXPECT_EQ(args, std::vector<int>{7});
    Run(12, 0.125f);  // to 2.0: one more pass of 0.5, at 1.5
    EXPECT_EQ(heard, (std::vector<std::string>{"Step@4", "Step@12"}));
}

TEST_F(AnimationEventTest, LargeStepsFireOncePerPassedLoopInTimeOrder) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Trot", 0.125f).AddEvent(0.0625f, "Step").AddEvent(0.03125f, "Hit");
    Animator* a = Make(c);
    a->SetUpdateUnscaled(true);  // game time is capped per frame; unscaled time isn't
    engine.Step(1.0f);           // 8 cycles in one frame
    ASSERT_EQ(heard.size(), 16u);
    // Hit was added last but its time, 0.03125, comes before 0.0625, so each of the 8 cycles gives
    // Hit, then Step.
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], (i % 2 == 0 ? "Hit@1" : "Step@1"));
    heard.clear();
    // The clip is now 0.01 s into a new cycle, before either mark.
    engine.Step(0.01f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnimationEventTest, EventAtTheStartFiresWhenTheStateIsEntered) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack");
    c->AddState("Idle", 1.0f);
    c->AddState("Bite", 0.5f, false).AddEvent(0.0f, "Other");
    c->AddTransition("Idle", "Bite").If("Attack");
    Animator* a = Make(c);
    a->SetTrigger("Attack");
    engine.Step(0.125f);
    EXPECT_TRUE(heard.empty());  // entered at the end of this frame's update
    engine.Step(0.125f);
    EXPECT_EQ(heard, std::vector<std::string>{"Other@2"});
    Run(8, 0.125f);  // a one-shot state: no second pass
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationEventTest, EventIsNotFiredWhenTheStateIsLeftBeforeItsTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack").AddTrigger("Cancel");
    c->AddState("Idle", 1.0f);
    c->AddState("Bite", 0.5f, false).AddEvent(0.4f, "Hit");
    c->AddTransition("Idle", "Bite").If("Attack");
    c->AddTransition("Bite", "Idle").If("Cancel").Duration(0.25f);
    c->AddTransition("Bite", "Idle").ExitTime(1.0f);
    Animator* a = Make(c);

    a->SetTrigger("Attack");
    Run(3, 0.125f);  // Bite at 0.25 s
    a->SetTrigger("Cancel");
    // The first of these frames brings Bite to 0.375 s and starts the 0.25 s fade, so it is the
    // outgoing state that crosses the 0.4 s mark.
    Run(8, 0.125f);  // fading out of Bite past 0.4 s: the faded state is silent
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->SetTrigger("Attack");
    Run(3, 0.125f);
    a->Play("Idle");
    Run(8, 0.125f);
    EXPECT_TRUE(heard.empty());

    a->SetTrigger("Attack");
    // Bite is entered in the first frame and reaches 0.5 s in the fifth. That frame passes both
    // the event and the exit point, and the event must still be heard.
    Run(8, 0.125f);  // left alone, the bite lands once
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationEventTest, HandlerThatChangesStateStopsTheRestOfThatStatesEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", 0.5f).AddEvent(0.125f, "Hit").AddEvent(0.25f, "Step");
    c->AddState("B", 1.0f);
    Animator* a = Make(c);
    // This handler takes the place of the one Make set for Hit, so heard gets a bare Hit without a
    // frame number. Play runs while the frame's events are still being delivered, so the Step
    // event at 0.25 s must be dropped.
    relay->OnMessage("Hit", [&](const std::any&) {
        heard.push_back("Hit");
        a->Play("B");
    });
    engine.Step(0.3125f);  // one frame passes both marks
    EXPECT_EQ(heard, std::vector<std::string>{"Hit"});
    EXPECT_EQ(a->currentStateName(), "B");
}

TEST_F(AnimationEventTest, EventsStopWhileTimeScaleIsZero) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", 0.5f).AddEvent(0.25f, "Step");
    Make(c);
    Time::SetTimeScale(0.0f);
    Run(20, 0.125f);
    EXPECT_TRUE(heard.empty());
    Time::SetTimeScale(1.0f);
    // Two frames make exactly 0.25 s, so the 20 frozen frames added nothing to the clip.
    Run(2, 0.125f);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace wk
