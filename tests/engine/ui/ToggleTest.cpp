// Toggles and toggle groups: the one-on rule under sequences of clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace wk {
namespace {

class ToggleGroupTest : public ::testing::Test {
protected:
    // Creates the group and three toggles, of which the one numbered initiallyOn starts on; -1
    // matches no index and leaves all three off. The state is set silently and before the
    // subscription, so the setup itself adds nothing to events.
    void Build(bool allowSwitchOff, int initiallyOn) {
        group = s.canvas->gameObject().AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            // The toggles span x 100..200, 250..350 and 400..500, with 50 px gaps between them.
            Toggle* t = s.Add<Toggle>("T" + std::to_string(i), {100.0f + 150.0f * i, 100}, {100, 50});
            t->SetIsOnWithoutNotify(i == initiallyOn);
            t->SetGroup(group);
            t->onValueChanged.Subscribe([this, i](bool on) { events += std::to_string(i) + (on ? "+" : "-"); });
            toggles.push_back(t);
        }
        s.engine.Step(0.02f);  // the group starts
    }
    std::string States() const {
        std::string out;
        for (Toggle* t : toggles) out += t->isOn() ? '1' : '0';
        return out;
    }
    // A log of changes such as "0-1+", meaning toggle 0 went off and then toggle 1 went on.
    // Declared before the scene so that it outlives the toggles whose handlers append to it.
    std::string events;
    test::UiScene s;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, KeepsExactlyOneOnThroughClicks) {
    Build(false, 0);
    struct Case {
        int click;
        const char* states;
    };
    const Case cases[] = {
        {1, "010"}, {1, "010"},  // clicking the one that is on keeps it on
        {2, "001"}, {0, "100"}, {0, "100"},
    };
    for (const Case& c : cases) {
        toggles[static_cast<std::size_t>(c.click)]->Click();
        EXPECT_EQ(States(), c.states) << "after clicking " << c.click;
    }
    // Five clicks give three switches: a repeated click on the lit toggle reports nothing, and in
    // each switch the old toggle reports off before the new one reports on.
    EXPECT_EQ(events, "0-1+1-2+2-0+");
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    Build(true, 0);
    toggles[0]->Click();
    EXPECT_EQ(States(), "000");
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->Click();
    EXPECT_EQ(States(), "001");
}

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenNoneIs) {
    Build(false, -1);
    EXPECT_EQ(States(), "100");
}

TEST_F(ToggleGroupTest, PointerClicksGoThroughTheSameRule) {
    Build(false, 0);
    // x 260 and y 120 fall inside toggle 1, which covers x 250..350 and y 100..150.
    s.ui->PointerDown(0, {260, 120});
    s.ui->PointerUp(0, {260, 120});
    EXPECT_EQ(States(), "010");
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles()[0], toggles[1]);
}

TEST_F(ToggleGroupTest, DestroyedMemberLeavesTheGroup) {
    Build(false, 1);
    Object::Destroy(&toggles[1]->gameObject());
    // Membership is checked after a step. The vector still holds the pointer to the destroyed
    // toggle, so from here on the test must not call States(), which reads all three.
    s.engine.Step(0.02f);
    EXPECT_EQ(group->toggles().size(), 2u);
    toggles[0]->Click();
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST(ToggleTest, ClickFlipsALoneToggleAndNotifies) {
    test::UiScene s;
    auto* t = s.Add<Toggle>("Sound", {0, 0}, {50, 50});
    std::vector<bool> seen;
    t->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    t->Click();
    t->Click();
    t->SetIsOnWithoutNotify(true);
    // Two entries for the two clicks; the silent set that follows turns the toggle on without a
    // third.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t->isOn());
}

}  // namespace
}  // namespace wk
