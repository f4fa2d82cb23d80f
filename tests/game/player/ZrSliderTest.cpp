// The vital bar: its one-shot low and empty events, clamping, re-arming, the heal rule,
// and the drain and refill rates of the four vitals on the HUD.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/ProgressBar.h"
#include "game/player/ZrSlider.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

// Holds both the counted events and, in the tables below, the expected ones. The tables fill it by
// position, so the order of the fields matters.
struct Counts {
    int below30 = 0;
    int below20 = 0;
    int empty = 0;
};

class ZrSliderTest : public ::testing::Test {
protected:
    // Declared before the engine, so the temporary preferences exist before it and outlast it.
    test::TempPrefs prefs;
    Engine engine;
    ProgressBar* bar = nullptr;
    ZrSlider* slider = nullptr;
    Counts counts;
    // Declared last and therefore destroyed first, which cuts the callbacks off while the counters
    // they write to still exist.
    std::vector<ScopedConnection> connections;

    void SetUp() override {
        GameObject* o = engine.CreateObject("Bar");
        bar = o->AddComponent<ProgressBar>();
        slider = o->AddComponent<ZrSlider>();
        engine.Step(0.02f);
        // With a maximum of 100, the amounts in the tests read as percentages.
        slider->Init(100.0f);
        connections.emplace_back(slider->SliderLessThan30.Subscribe([this] { ++counts.below30; }));
        connections.emplace_back(slider->SliderLessThan20.Subscribe([this] { ++counts.below20; }));
        connections.emplace_back(slider->SliderEmpty.Subscribe([this] { ++counts.empty; }));
    }
};

TEST_F(ZrSliderTest, EachEventFiresOnceAsTheBarRunsDown) {
    struct Step {
        float decrement;
        bool emptied;
        Counts after;
    };
    // The steps build on one another: they run on the same slider, and the counts are running
    // totals.
    const Step steps[] = {
        {60.0f, false, {0, 0, 0}},  // 40 %
        {15.0f, false, {1, 0, 0}},  // 25 %: below 30
        {1.0f, false, {1, 0, 0}},   // 24 %: nothing new
        {5.0f, false, {1, 1, 0}},   // 19 %: below 20
        {5.0f, false, {1, 1, 0}},   // 14 %
        {20.0f, true, {1, 1, 1}},   // empty, clamped
        {5.0f, false, {1, 1, 1}},   // stays empty, no second event
    };
    for (const Step& st : steps) {
        // The result is true only for the call that empties the bar; a further decrement at zero
        // returns false.
        EXPECT_EQ(slider->DecrementSliderValue(st.decrement), st.emptied);
        EXPECT_EQ(counts.below30, st.after.below30);
        EXPECT_EQ(counts.below20, st.after.below20);
        EXPECT_EQ(counts.empty, st.after.empty);
    }
    EXPECT_FLOAT_EQ(slider->CurrentValue(), 0.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

// The drop to 10 passes both limits but raises just the first warning. The second waits for
// another decrement, here to 9, so it can come late after a big loss.
TEST_F(ZrSliderTest, OneLargeDropFiresOnlyTheThirtyEventAndTheNextDropTheTwenty) {
    slider->DecrementSliderValue(90.0f);
    EXPECT_EQ(counts.below30, 1);
    EXPECT_EQ(counts.below20, 0);
    slider->DecrementSliderValue(1.0f);
    EXPECT_EQ(counts.below20, 1);
}

TEST_F(ZrSliderTest, RefillReArmsTheLowEventsButNotTheEmptyOne) {
    slider->DecrementSliderValue(75.0f);
    slider->DecrementSliderValue(10.0f);
    ASSERT_EQ(counts.below20, 1);
    slider->Refill();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    slider->DecrementSliderValue(75.0f);
    slider->DecrementSliderValue(10.0f);
    EXPECT_EQ(counts.below30, 2);
    EXPECT_EQ(counts.below20, 2);
    // This empties the bar and uses up the empty event, which the refill that follows doesn't
    // restore.
    slider->DecrementSliderValue(100.0f);
    slider->Refill();
    EXPECT_FALSE(slider->DecrementSliderValue(200.0f)) << "the empty event fires once per Init";
    slider->Init(100.0f);
    EXPECT_TRUE(slider->DecrementSliderValue(200.0f));
    EXPECT_EQ(counts.empty, 2);
}

// Plain increments add the full amount up to the maximum. Healing is weighted by the current fill,
// 10 x 50 / 100 = 5, so a nearly empty bar gains little.
TEST_F(ZrSliderTest, IncrementsClampAndHealingScalesWithTheFill) {
    slider->IncrementSliderValue(50.0f);
    EXPECT_FLOAT_EQ(slider->CurrentValue(), 100.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    slider->DecrementSliderValue(50.0f);
    slider->IncrementCurrentHealth(10.0f);  // half full: adds 5, not 10
    EXPECT_FLOAT_EQ(slider->CurrentValue(), 55.0f);
}

// With nobody subscribed, reaching zero isn't reported by the return value either. The value still
// falls from 10 to 1 and is then clamped to 0, so callers without listeners have to read it
// themselves.
TEST(ZrSliderWithoutListeners, SkipsEventsAndLeavesTheirFlagsClear) {
    test::TempPrefs prefs;
    Engine engine;
    auto* slider = engine.CreateObject("Bar")->AddComponent<ZrSlider>();
    slider->Init(10.0f);
    EXPECT_FALSE(slider->DecrementSliderValue(9.0f));
    EXPECT_FALSE(slider->DecrementSliderValue(5.0f));
    EXPECT_FALSE(slider->hasCalledLessThan30Delegate);
    EXPECT_FALSE(slider->hasCalledEmptyDelegate);
    EXPECT_FLOAT_EQ(slider->CurrentValue(), 0.0f);
}

// Hunger falls by 0.002 per second: from 0.8 it takes 250 s to reach 0.3 and 400 s to reach 0. The
// checks sit just before and after both moments.
TEST(Vitals, HungerReachesItsWarningAfter250SecondsAndEmptiesAfter400) {
    test::PlayerTestScene s;
    // Thirst and hunger start at 80 %; the scene has already run a few frames.
    EXPECT_NEAR(s.thirst->CurrentValue(), 0.8f, 1e-6f);
    EXPECT_NEAR(s.hunger->CurrentValue(), 0.8f, 0.001f);
    int warnings = 0;
    auto w = s.hunger->SliderLessThan30.Subscribe([&] { ++warnings; });
    s.Seconds(249.0f);
    EXPECT_FALSE(s.hunger->hasCalledLessThan30Delegate);
    s.Seconds(1.5f);
    EXPECT_TRUE(s.hunger->hasCalledLessThan30Delegate);
    EXPECT_EQ(warnings, 1);
    s.Seconds(148.0f);
    EXPECT_NE(s.player->state, Constants::PlayerState::kPlayerDead);
    s.Seconds(2.0f);
    EXPECT_FLOAT_EQ(s.hunger->CurrentValue(), 0.0f);
    // An empty hunger bar kills the animal, without any damage to its health.
    EXPECT_EQ(s.player->state, Constants::PlayerState::kPlayerDead);
    EXPECT_NEAR(s.thirst->CurrentValue(), 0.8f, 1e-6f) << "nothing drinks from the thirst bar";
}

// Running drains 0.05 per second on balance, so 10 s take half the bar. Standing refills it at the
// same rate.
TEST(Vitals, DoubleRunDrainsStaminaAtANetTwentiethAndItRefillsFromEmptyInTwentySeconds) {
    test::PlayerTestScene s;
    ASSERT_FLOAT_EQ(s.stamina->value(), 1.0f);
    s.player->StartDoubleRun();
    for (int i = 0; i < 500; ++i) {  // 10 s of steering
        s.player->Move(Vec2{0.0f, 12.0f});
        s.Step();
    }
    EXPECT_NEAR(s.stamina->value(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(s.player->ForwardSpeed(), 24.0f);

    s.stamina->SetValue(0.0f);
    s.player->EndDoubleRun();
    s.Seconds(10.0f);
    EXPECT_NEAR(s.stamina->value(), 0.5f, 0.01f);
    // The extra tenth of a second covers rounding over the many frames; the bar stops at 1.
    s.Seconds(10.1f);
    EXPECT_FLOAT_EQ(s.stamina->value(), 1.0f);
}

}  // namespace
}  // namespace wk
