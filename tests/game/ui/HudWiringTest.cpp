// The HUD wired into the session: each vital bar's warning text and its empty ending, the
// arena's two ways of losing, the lifetime-points read-out with the level bar, and the
// carry buttons that exist only in the offline game.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {
namespace {

// A session whose skin names its animal, with an offline game running.
struct RunningSession : test::SessionTestScene {
    RunningSession() {
        Controller::mainCharacter = "小狼";
        gc().RestartPressed();  // the HUD takes the name when it is built
        Step();
        Step();
        handler().menuUI->mainPageUI->OnStartOfflineGamePressed();
        Step();
    }
    GameUI& hud() { return *handler().gameUI; }
    std::string MessageText() { return handler().messagesPanel->messageText->text(); }
};

TEST(HudVitals, EachBarWarnsWithItsOwnTextAndAnyEmptyBarEndsTheGame) {
    struct Case {
        const char* bar;
        ZrSlider* (*slider)(GameUI&);
        float drop;  // a fraction of the bar, from where the session starts it
        const char* warning;
    };
    const Case cases[] = {
        {"thirst", [](GameUI& h) { return h.thirstSlider.get(); }, 0.55f, "您的 小狼 快要渴了！"},
        {"hunger", [](GameUI& h) { return h.hungerSlider.get(); }, 0.55f, "您的 小狼 快要饿了！"},
        {"health", [](GameUI& h) { return h.healthSlider.get(); }, 0.85f, "能量低，请立即狩猎！"},
    };
    for (const Case& c : cases) {
        RunningSession s;
        ZrSlider& bar = *c.slider(s.hud());
        ZrPlayer* player = s.gc().player.get();
        ASSERT_NE(player, nullptr);
        bar.DecrementSliderValue(c.drop * bar.maxValue);
        s.Run(0.1f);
        EXPECT_EQ(s.MessageText(), c.warning) << c.bar;
        EXPECT_EQ(s.gc().lowEnergyShowCount, 6) << c.bar << ": the warning flashes";
        EXPECT_FALSE(s.gc().isSliderEmptyCalled) << c.bar;

        bar.DecrementSliderValue(bar.maxValue);
        EXPECT_TRUE(s.gc().isSliderEmptyCalled) << c.bar;
        EXPECT_EQ(player->state, Constants::PlayerState::kPlayerDead) << c.bar;
        EXPECT_TRUE(s.gc().IsInvoking("ShowGameOverItemsAndAd")) << c.bar;
    }
}

TEST(HudVitals, TheArenaSaysWhetherTheClockRanOutOrTheAnimalWasKnockedOut) {
    struct Case {
        const char* what;
        bool knockedOut;
        const char* message;
    };
    const Case cases[] = {
        {"the arena clock runs out", false, "很遗憾，你的时间用完了"},
        {"the health bar runs empty", true, "你被击倒了！！"},
    };
    for (const Case& c : cases) {
        RunningSession s;
        Controller::isBattlesMode = true;
        if (c.knockedOut)
            s.ui().ReduceHealth(s.hud().healthSlider->maxValue + 1.0f);
        else
            s.gc().SliderEmpty();  // what the arena clock calls
        s.Run(0.1f);
        EXPECT_EQ(s.MessageText(), c.message) << c.what;
        EXPECT_TRUE(s.handler().messagesPanel->IsMessageShowing()) << c.what;
        EXPECT_TRUE(s.gc().IsInvoking("ShowBattlesGameOverItems")) << c.what;
        EXPECT_FALSE(s.gc().IsInvoking("ShowGameOverItemsAndAd")) << c.what;
        Controller::isBattlesMode = false;
    }
}

TEST(HudReadouts, LifetimePointsShowAgainstTheNextLevelAndFillTheLevelBar) {
    struct Case {
        int lifetime;
        const char* text;
        float fill;  // of the way from this level's start to the next
    };
    const Case cases[] = {
        {0, "0/1000", 0.0f},
        {250, "250/1000", 0.25f},
        {1500, "1500/2462", 500.0f / 1462.0f},
        {3000, "3000/4171", 538.0f / 1709.0f},
        {4000, "4000/4171", 1538.0f / 1709.0f},
    };
    RunningSession s;
    for (const Case& c : cases) {
        ZrPlayerPrefs::Reset();
        Controller::UpdateCurrency(c.lifetime);
        Controller::UpdateCurrency(-c.lifetime);  // spending leaves the lifetime total
        s.gc().UpdateData(0);
        EXPECT_EQ(s.hud().currencyText->text(), c.text) << c.lifetime;
        EXPECT_NEAR(s.hud().levelProgressSlider->value(), c.fill, 1e-4f) << c.lifetime;
    }
}

TEST(HudButtons, PickUpAndDropButtonsAppearOnlyInTheOfflineGame) {
    RunningSession s;
    struct Case {
        GameModeType mode;
        bool shown;
    };
    const Case cases[] = {{GameModeType::kOffline, true}, {GameModeType::kOnline, false}};
    for (const Case& c : cases) {
        s.hud().pickUpButton->gameObject().SetActive(false);
        s.hud().dropButton->gameObject().SetActive(false);
        Controller::gameModeType = c.mode;
        s.ui().ShowPickUpButton(true);
        s.ui().ShowDropDownButton(true);
        EXPECT_EQ(s.hud().pickUpButton->gameObject().activeSelf(), c.shown) << static_cast<int>(c.mode);
        EXPECT_EQ(s.hud().dropButton->gameObject().activeSelf(), c.shown) << static_cast<int>(c.mode);
        // Hiding follows the same rule: online the buttons are left as they are.
        s.hud().pickUpButton->gameObject().SetActive(true);
        s.ui().ShowPickUpButton(false);
        EXPECT_EQ(s.hud().pickUpButton->gameObject().activeSelf(), !c.shown) << static_cast<int>(c.mode);
    }
    Controller::gameModeType = GameModeType::kOffline;
}

}  // namespace
}  // namespace wk
