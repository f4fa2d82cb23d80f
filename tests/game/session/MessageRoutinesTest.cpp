// The session controller's message routines: how long the central label and the help
// label stay on, and how they blink in 0.25 s steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {
namespace {

// Small frames on the 0.25 s grid's quarter, so samples fall clearly inside a step.
constexpr float kDt = 0.025f;

// Each test calls the session controller through scene.gc(), lets frame time pass with scene.Run,
// and reads the outcome from the messages panel. googletest builds a fresh fixture for each test,
// so no label or timer carries over from one test to the next.
class MessageRoutinesTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;

    UIMessagesPanel& messages() { return *scene.handler().messagesPanel; }
    bool Shown() { return messages().IsMessageShowing(); }
    bool HelpShown() { return messages().IsHelpShowing(); }
    // Samples the label in the middle of each 0.25 s step, `steps` times.
    std::string Pattern(int steps, bool help = false) {
        std::string out;
        // The lead-in of 0.125 s is 5 frames, which puts the first sample in the middle of a step;
        // the 10 frames after each sample keep it there. A call therefore uses up 0.125 + 0.25 *
        // steps seconds, which matters to a test that goes on timing afterwards.
        scene.Run(0.125f, kDt);
        for (int i = 0; i < steps; ++i) {
            out += (help ? HelpShown() : Shown()) ? '1' : '0';
            scene.Run(0.25f, kDt);
        }
        return out;
    }
};

TEST_F(MessageRoutinesTest, ShowMessageStaysOnForItsDelayThenHides) {
    scene.gc().ShowMessage("你好", 2.0f);
    scene.Run(1.9f, kDt);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(messages().messageText->text(), "你好");
    // 1.9 s and then 2.1 s straddle the 2 s delay, leaving four frames on either side for
    // rounding.
    scene.Run(0.2f, kDt);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageRoutinesTest, ATipStaysOnForItsDelayAndCancelsNothingAlreadyRunning) {
    scene.gc().ShowTipText("小提示", 1.5f);
    scene.Run(1.4f, kDt);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(messages().messageText->text(), "小提示");
    scene.Run(0.2f, kDt);
    EXPECT_FALSE(Shown());

    // Over a blinking notification the blink goes on.
    scene.gc().ShowAchNotification("成就", 20);
    // 0.3 s lands in the second step, so the tip arrives while the blink has the label off.
    scene.Run(0.3f, kDt);
    scene.gc().ShowTipText("提示", 3.0f);
    scene.Run(0.5f, kDt);
    EXPECT_TRUE(scene.gc().IsShowingLabelBlink());
    EXPECT_EQ(messages().messageText->text(), "提示");
}

TEST_F(MessageRoutinesTest, NotificationsBlinkOnAndOffEveryQuarterSecondAndEndHidden) {
    struct Case {
        int blinks;
        const char* pattern;  // one sample per 0.25 s step
    };
    // The count is in quarter-second steps, not in flashes: 5 gives on in steps 0, 2 and 4 and
    // dark from step 5. Zero and negative counts act like 1.
    const Case cases[] = {
        {1, "1000"}, {0, "1000"}, {-3, "1000"}, {3, "10100000"}, {5, "1010100000"},
    };
    // The cases share one scene, so the trailing zeros also wait for a blink to finish before the
    // next case starts.
    for (const Case& c : cases) {
        scene.gc().ShowAchNotification("成就", c.blinks);
        const std::string expected = std::string(c.pattern);
        // The label is on at once; each sample is taken half a step later.
        EXPECT_TRUE(Shown()) << c.blinks;
        EXPECT_EQ(Pattern(static_cast<int>(expected.size())), expected) << "blink count " << c.blinks;
        EXPECT_EQ(scene.gc().achLabelShowCount, 0);
    }
}

TEST_F(MessageRoutinesTest, ShowMessageDuringABlinkStopsItAndStaysOnSteadily) {
    scene.gc().ShowAchNotification("成就", 20);
    scene.Run(0.3f, kDt);  // in an off step
    scene.gc().ShowMessage("稳定", 1.0f);
    EXPECT_EQ(Pattern(3), "111");
    // Pattern(3) has already used 0.875 s of the message's 1 s, so this ends at 1.375 s, well past
    // the hiding.
    scene.Run(0.5f, kDt);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(scene.gc().IsShowingLabelBlink());
}

TEST_F(MessageRoutinesTest, TheSameTextIsNotFadedAgainButTheLabelStillShowsAndTimes) {
    scene.gc().ShowMessage("一样", 1.0f);
    scene.Run(0.6f, kDt);
    // The fade-in has to be over first, or full opacity after the second call would prove nothing.
    ASSERT_NEAR(messages().messageText->color.w, 1.0f, 1e-4f);
    scene.gc().HideMessageLabel();
    scene.gc().ShowMessage("一样", 1.0f);
    scene.Step(kDt);
    EXPECT_NEAR(messages().messageText->color.w, 1.0f, 1e-4f);  // no fade-out blink
    EXPECT_TRUE(Shown());
    // The delay counts from the second call: 1.125 s have passed since then, against a delay of 1
    // s.
    scene.Run(1.1f, kDt);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageRoutinesTest, LowVitalWarningFlashesSixTimesHalfASecondOnAndOff) {
    scene.gc().SliderLessThan20("能量低，请立即狩猎！");
    int flashes = 0;
    bool was = false;
    // Six rounds of half a second on and half a second off take about 6 s, so the rest of the time
    // would show a seventh flash.
    for (int i = 0; i < 320; ++i) {  // 8 s
        const bool now = Shown();
        // Only a change from off to on counts. Because `was` starts false, a label already on at
        // the first sample is the first flash.
        if (now && !was) ++flashes;
        was = now;
        scene.Step(kDt);
    }
    EXPECT_EQ(flashes, 6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(scene.gc().lowEnergyShowCount, 0);
}

TEST_F(MessageRoutinesTest, GameOverCancelsThePendingLowVitalFlashes) {
    scene.gc().SliderLessThan20("能量低，请立即狩猎！");
    scene.Run(0.7f, kDt);
    scene.gc().ShowGameOverItems(-1);
    EXPECT_FALSE(scene.gc().IsInvoking("ShowLowEnergyLabel"));
    EXPECT_FALSE(scene.gc().IsInvoking("HideLowEnergyLabel"));
    scene.Run(2.0f, kDt);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageRoutinesTest, APausedGameFreezesABlinkInItsState) {
    scene.gc().ShowAchNotification("成就", 20);
    scene.Run(0.3f, kDt);  // second step: off
    const bool frozen = Shown();
    Time::SetTimeScale(0.0f);
    // Frames still step at time scale 0, and 2 s would be eight blink steps if the blink ignored
    // the scale.
    scene.Run(2.0f, kDt);
    EXPECT_EQ(Shown(), frozen);
    Time::SetTimeScale(1.0f);
    // The blink resumes from 0.3 s and reaches 0.55 s, which is inside the third step, so the
    // label is on again.
    scene.Run(0.25f, kDt);
    EXPECT_NE(Shown(), frozen);
}

TEST_F(MessageRoutinesTest, RemoveHelpLabelHidesTheHelpLabel) {
    scene.ui().SetHelpText("Help is on the Way");
    scene.ui().ShowHelpText();
    ASSERT_TRUE(HelpShown());
    scene.gc().RemoveHelpLabel();
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(scene.gc().IsInvoking("RemoveHelpLabel"));
}

TEST_F(MessageRoutinesTest, TaskNotificationsBlinkTheHelpLabel) {
    scene.gc().ShowTaskText("找到水源");
    EXPECT_TRUE(HelpShown());
    EXPECT_EQ(messages().helpText->text(), "找到水源");
    // On in steps 0, 2 and 4, then dark: the same course as a notification with a blink count of
    // 5.
    EXPECT_EQ(Pattern(7, true), "1010100");
}

}  // namespace
}  // namespace wk
