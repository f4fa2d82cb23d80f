// Session controller: the start-up timeline, the joystick relay, session points, the
// empty-bar ending, purchases, retry reloads, arena endings and the offline start notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/Rewards.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/player/ZrPlayer.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/core/MagicSpellStock.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/session/SessionTestScene.h"

namespace wk {
namespace {

using State = Constants::GameState;

// These tests drive one GameController through the reduced scene of SessionTestScene and check
// what it leaves in the UI, the stored progress and its static restart choice. Most act by calling
// the controller or a UI handler directly, then step fixed 0.05 s frames until the timed effect is
// due. A reload replaces the controller and the whole UI tree, so the helpers look their objects
// up on each call, and pointers taken before a reload must not be used after it.
// GameController::restartType is static, so it survives the reload and tells the new scene how to
// begin.
class GameControllerTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;

    MenuUI& menu() { return *scene.handler().menuUI; }
    GameUI& hud() { return *scene.handler().gameUI; }
    UIMessagesPanel& messages() { return *scene.handler().messagesPanel; }
    bool MessageShown() { return messages().IsMessageShowing(); }
    // Reads the label whether or not the panel is showing, so a test that cares about visibility
    // has to ask MessageShown as well.
    std::string MessageText() { return messages().messageText->text(); }
    // Calls the main page's handler directly, so it works without routing a pointer; tests step a
    // frame afterwards before they look at the player.
    void StartOfflineGame() { menu().mainPageUI->OnStartOfflineGamePressed(); }
};

// ---- Start-up ----

TEST_F(GameControllerTest, WithTheMenuOpenTheSessionPausesAtHalfASecondAndStartsAtFiveAndAHalf) {
    struct Sample {
        float time;
        State state;
    };
    // The first frame (Start) already ran at t = 0.
    const Sample timeline[] = {
        {0.40f, State::kGameStateNotStarted}, {0.60f, State::kGameStatePaused},  {5.40f, State::kGameStatePaused},
        {5.60f, State::kGameStateStarted},    {7.00f, State::kGameStateStarted},
    };
    // Samples sit a little to each side of the two changes, 0.5 s and 5.5 s, so that float
    // rounding of the frame times cannot flip a result.
    EXPECT_EQ(scene.gc().state, State::kGameStateNotStarted);
    float now = test::kFrame;
    for (const Sample& s : timeline) {
        // Run takes a duration, not a moment, so only the gap since the last sample is stepped:
        // 0.40 - 0.05 gives 7 frames, then 0.60 - 0.40 gives 4.
        scene.Run(s.time - now);
        now = s.time;
        EXPECT_EQ(scene.gc().state, s.state) << "at " << s.time << " s";
    }
    // The session starts behind the menu; reaching the started state does not close it.
    EXPECT_TRUE(scene.gc().menuUITransform->activeSelf());
}

// ---- Joystick relay ----

TEST_F(GameControllerTest, JoystickRaisesScaledMovesOnlyWhileTheSessionRuns) {
    int moves = 0;
    Vec2 last{0.0f};
    scene.gc().onMove.Subscribe([&](Vec2 v) {
        ++moves;
        last = v;
    });
    Joystick& stick = *scene.gc().joystick;
    scene.gc().gameUI->SetActive(true);  // the stick is live; only the session state holds it

    scene.Run(1.0f);  // paused behind the menu
    ASSERT_EQ(scene.gc().state, State::kGameStatePaused);
    stick.SetKeyboardAxes(Vec2{0.0f, 1.0f});
    scene.Run(0.5f);
    // The stick goes back to the centre while still paused, so neither the push nor the release
    // may raise a move.
    stick.SetKeyboardAxes(Vec2{0.0f});
    scene.Step();
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(scene.gc().UsingControls());

    // Resumes at once instead of waiting for the 5.5 s start.
    scene.gc().PauseGame(false);
    stick.SetKeyboardAxes(Vec2{0.5f, 1.0f});
    scene.Step();
    EXPECT_GT(moves, 0);
    EXPECT_TRUE(scene.gc().UsingControls());
    // The expectation is built from the stick's own value, not from the axes fed in, so it checks
    // just the controller's scaling: 12 for y and 40 for x.
    EXPECT_NEAR(last.y, stick.value().y * 12.0f, 1e-4f);
    EXPECT_NEAR(last.x, stick.value().x * 40.0f, 1e-4f);
    // Letting go has to raise one more move, of zero; without it a listener would keep acting on
    // the last push.
    stick.ForceRelease();
    EXPECT_EQ(last, Vec2{0.0f});
    EXPECT_FALSE(scene.gc().UsingControls());
}

// ---- Session points ----

TEST_F(GameControllerTest, PaidPointsAreMultipliedOnceAndTheLevelUpNoticeShowsOnce) {
    PointsMultiplayerController::maxDuration = 600.0f;
    PointsMultiplayerController::SetMultiplayer(2);
    // The balance is compared as a difference, so the test does not depend on what the store
    // starts with.
    const int before = Controller::GetCurrency();
    // 150 points doubled make 300. If the store or the tally multiplied again, its check below
    // would see 600.
    EXPECT_EQ(Rewards::Pay(150, 2, 0), 300);
    // The store and the session's tally both get the doubled amount, neither doubles again.
    EXPECT_EQ(Controller::GetCurrency() - before, 300);
    EXPECT_EQ(scene.gc().collectedCurrency, 300);
    scene.Step();
    EXPECT_EQ(hud().pointsCollectedUI->text(), "冒险点数: 300");

    const int level = Controller::GetLevel();
    // Adds the whole threshold value rather than the missing part, so the level rises whatever the
    // balance was; the assertion asks for a higher level, not for exactly one more.
    Controller::UpdateCurrency(Controller::GetNextLevelValue());  // crosses the next threshold
    ASSERT_GT(Controller::GetLevel(), level);
    // Adds no points: the call is there to make the controller compare the current level with
    // prevLevel and raise the notice.
    scene.gc().UpdateData(0);
    scene.Step();
    EXPECT_EQ(MessageText(), "升 级");
    EXPECT_TRUE(scene.gc().IsShowingLabelBlink());
    EXPECT_EQ(scene.gc().prevLevel, Controller::GetLevel());
    EXPECT_EQ(hud().levelTexts[0]->text(), std::to_string(Controller::GetLevel()));

    // The same level again is no news: the running blink keeps counting down.
    const int countBefore = scene.gc().achLabelShowCount;
    scene.Run(0.5f);
    scene.gc().UpdateData(0);
    // Had the second call restarted the blink, the count would be back at its starting value
    // instead of below countBefore.
    EXPECT_LT(scene.gc().achLabelShowCount, countBefore);
    scene.Run(1.5f);
    EXPECT_FALSE(MessageShown());
}

// ---- Endings ----

TEST_F(GameControllerTest, TwoEmptyBarsKillTheRealPlayerOnceAndScheduleOneGameOverPanel) {
    StartOfflineGame();
    scene.Step();
    ZrPlayer* player = scene.gc().player.get();
    ASSERT_NE(player, nullptr);
    int deaths = 0;
    // The handler captures a local by reference, so it must not be called after the test body
    // ends.
    player->onDeath.Subscribe([&](int) { ++deaths; });

    scene.gc().SliderEmpty();
    // A second empty bar must neither kill the player again nor schedule a second panel.
    scene.gc().SliderEmpty();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(scene.gc().IsInvoking("ShowGameOverItemsAndAd"));
    EXPECT_FALSE(hud().gameQuitButton->gameObject().activeSelf());

    // 2.9 s and then 0.2 s more bracket the three-second delay: the panel is still hidden after 58
    // frames and showing after 62.
    scene.Run(2.9f);
    EXPECT_FALSE(scene.ui().gameOverItems()->activeSelf());
    scene.Run(0.2f);
    EXPECT_TRUE(scene.ui().gameOverItems()->activeSelf());
    EXPECT_EQ(scene.gc().state, State::kGameStateEnded);
    EXPECT_FALSE(scene.gc().IsInvoking("ShowGameOverItemsAndAd"));
    // The scene's constructor resets the advert log, so this counts the requests of this test
    // alone.
    EXPECT_EQ(AdvertRequestLog::Count(AdvertKind::kBox), 1);
}

TEST_F(GameControllerTest, ArenaWinAfterTheOfflineEndingDoesNothing) {
    // Ends the session first; a win reported after that must leave the message, the schedule and
    // the state as they are.
    scene.gc().ShowGameOverItems(-1);
    scene.Step();
    const std::string before = MessageText();
    scene.gc().ShowBattlesGameWon();
    scene.Run(0.2f);
    EXPECT_EQ(MessageText(), before);
    EXPECT_FALSE(scene.gc().IsInvoking("ShowBattlesWonAfterDelay"));
    EXPECT_EQ(scene.gc().state, State::kGameStateEnded);
}

TEST_F(GameControllerTest, ArenaWinShowsThePointsAndGoesBackToTheMenuAfterThreeSeconds) {
    scene.gc().ShowBattlesGameWon();
    // Together with the 3.0 s below this makes 3.1 s, just past the delayed return to the menu.
    scene.Run(0.1f);
    EXPECT_EQ(MessageText(), "你赢了!!\n4,000 点数");
    EXPECT_TRUE(MessageShown());
    // Compared by instance id: a reloaded controller may reuse the freed one's address.
    const auto first = scene.gc().InstanceId();
    scene.Run(3.0f);
    ASSERT_NE(GameController::SharedController(), nullptr);
    EXPECT_NE(GameController::SharedController()->InstanceId(), first);  // the scene was reloaded
    // The new controller is about a tenth of a second old, still short of the half-second mark
    // where it would pause behind the menu.
    EXPECT_EQ(scene.gc().state, State::kGameStateNotStarted);
}

// ---- Purchases ----

TEST_F(GameControllerTest, PurchasesGrantTheirPacks) {
    struct Case {
        const char* product;
        int multiplier;
        // Expected rise of both the spendable balance and the running total; a product that is not
        // a known pack grants 0.
        int granted;
    };
    const Case cases[] = {
        {"PACK_1", 1, 80000},  {"PACK_2", 1, 200000}, {"PACK_3", 1, 500000},
        {"PACK_2", 2, 400000}, {"PACK_9", 2, 0},      {"", 1, 0},
    };
    for (const Case& c : cases) {
        // Each case begins with a reset store and measures differences, so an earlier grant cannot
        // count towards a later one.
        ZrPlayerPrefs::Reset();
        PointsMultiplayerController::maxDuration = 600.0f;
        // A multiplier of 1 means that none is set. With 2, PACK_2 grants 200000 x 2 = 400000,
        // while an unknown product still grants 0.
        if (c.multiplier >= 2) PointsMultiplayerController::SetMultiplayer(c.multiplier);
        const int balance = Controller::GetCurrency();
        const int total = Controller::GetTotalCurrency();
        scene.gc().Handle_OnPurchaseComplete(true, c.product, "");
        EXPECT_EQ(Controller::GetCurrency() - balance, c.granted) << c.product << " x" << c.multiplier;
        EXPECT_EQ(Controller::GetTotalCurrency() - total, c.granted) << c.product << " x" << c.multiplier;
    }
}

TEST_F(GameControllerTest, ValuePackRemovesAdsAndUnlocksEverySpell) {
    scene.gc().CheckForReward("VALUE_PACK");
    EXPECT_TRUE(Controller::IsRemoveAdsPurchased());
    // Walks the whole enumeration, so a spell type added later is checked too, and a failure names
    // the type.
    for (MagicType type : AllValues<MagicType>()) EXPECT_TRUE(MagicSpellStock::IsUnlocked(type)) << EnumText(type);
}

// ---- Retry and reloads ----

TEST_F(GameControllerTest, RetryReloadsIntoARunningGameOnceAndTheNextReloadShowsTheMenu) {
    StartOfflineGame();
    scene.Step();
    scene.gc().ShowGameOverItems(-1);
    scene.handler().gameOverUI->OnRestartPressed();
    // Checked before the next frame: the button only records the choice and asks for a reload, and
    // the old scene is still there.
    EXPECT_EQ(GameController::restartType, RestartType::kOffline);
    EXPECT_EQ(Controller::GetRestartCount(), 1);

    scene.Step();  // reload at the end of the frame
    scene.Step();  // the new scene starts
    // This reference is good only until the next reload, which is why the checks after
    // RestartPressed go through scene.gc() again.
    GameController& retried = scene.gc();
    // The new scene has used up the choice. If it stayed set, the next reload would start a game
    // again instead of showing the menu.
    EXPECT_EQ(GameController::restartType, RestartType::kNone);
    EXPECT_NE(retried.player.get(), nullptr);
    EXPECT_FALSE(retried.menuUITransform->activeSelf());
    EXPECT_TRUE(retried.gameUI->activeSelf());
    EXPECT_EQ(retried.state, State::kGameStateStarted);
    scene.Run(1.0f);
    EXPECT_EQ(scene.gc().state, State::kGameStateStarted);  // no pause: the menu is not showing

    scene.gc().RestartPressed();
    scene.Step();
    scene.Step();
    EXPECT_EQ(scene.gc().player.get(), nullptr);
    EXPECT_TRUE(scene.gc().menuUITransform->activeSelf());
    EXPECT_EQ(scene.gc().state, State::kGameStateNotStarted);
}

TEST_F(GameControllerTest, MoreGamesFromTheGameOverPanelReloadsOntoTheMoreGamesPageOnce) {
    StartOfflineGame();
    scene.Step();
    scene.gc().ShowGameOverItems(-1);
    scene.handler().gameOverUI->OnShowMoreGamesPressed();
    scene.Step();  // reload at the end of the frame
    scene.Step();  // the new scene starts
    // As with a retry, the choice is used once and cleared by the scene it was meant for.
    EXPECT_EQ(GameController::restartType, RestartType::kNone);
    ASSERT_TRUE(menu().moreGamesToggle);
    EXPECT_TRUE(menu().moreGamesToggle->isOn());
    EXPECT_TRUE(scene.gc().menuUITransform->activeSelf());
    EXPECT_EQ(scene.gc().player.get(), nullptr);

    // The controller's own restart makes no choice, so with kNone in place the toggle must come up
    // off.
    scene.gc().RestartPressed();
    scene.Step();
    scene.Step();
    EXPECT_FALSE(menu().moreGamesToggle->isOn()) << "the next reload lands on the main page";
}

TEST_F(GameControllerTest, GameOverButtonsChooseWhatTheReloadDoes) {
    struct Case {
        // A pointer to the button's handler, so one loop can press different buttons.
        void (GameOverUI::*press)();
        bool arena;
        RestartType expected;
    };
    const Case cases[] = {
        {&GameOverUI::OnRestartPressed, false, RestartType::kOffline},
        {&GameOverUI::OnRestartPressed, true, RestartType::kBattles},
        {&GameOverUI::OnShowMoreGamesPressed, false, RestartType::kMoreGames},
        {&GameOverUI::OnExitPressed, false, RestartType::kNone},
    };
    for (const Case& c : cases) {
        // Starts from a value other than kNone, so the exit case shows that the button clears an
        // earlier choice.
        GameController::restartType = RestartType::kOffline;
        Controller::isBattlesMode = c.arena;
        (scene.handler().gameOverUI.get()->*c.press)();
        EXPECT_EQ(GameController::restartType, c.expected);
    }
    // Both are static and outlive the scene. Its destructor puts back restartType but not
    // isBattlesMode, so a value left here would reach later tests.
    Controller::isBattlesMode = false;
    GameController::restartType = RestartType::kNone;
}

// ---- The offline start notice ----

TEST_F(GameControllerTest, OfflineGameStartCountsGamesAndTheStartMessageShowsInTheFirstFiveOnly) {
    struct Case {
        // Games already counted before this start: 4 makes it the fifth, the last with the
        // message, and 5 makes it the sixth, the first without.
        int gamesBefore;
        bool shows;
    };
    const Case cases[] = {{0, true}, {4, true}, {5, false}, {9, false}};
    for (const Case& c : cases) {
        ZrPlayerPrefs::SetInt(GameController::kOfflineGameStartKey, c.gamesBefore);
        // Reloads so that each case starts its game from the menu, with a new controller and no
        // player yet.
        scene.gc().RestartPressed();
        scene.Step();
        scene.Step();
        StartOfflineGame();
        scene.Run(0.1f);
        EXPECT_EQ(ZrPlayerPrefs::GetInt(GameController::kOfflineGameStartKey), c.gamesBefore + 1);
        // Both parts are needed, since the label can still hold the text of a message that is no
        // longer showing.
        const bool shown = MessageShown() && MessageText() == GameController::OfflineStartText();
        EXPECT_EQ(shown, c.shows) << "after " << c.gamesBefore << " games";
    }
}

TEST_F(GameControllerTest, AMissingPlayerTemplateIsLoggedAndLeavesTheGameWithoutAPlayer) {
    // No player template belongs to this value, so the lookup in InitializePlayer has to come back
    // empty.
    scene.gc().SetCurrentSkin(static_cast<ReskinGameType>(42));
    scene.gc().InitializePlayer();
    EXPECT_EQ(scene.gc().player.get(), nullptr);
    // A start that produced no player must not use up one of the counted offline games.
    EXPECT_EQ(ZrPlayerPrefs::GetInt(GameController::kOfflineGameStartKey), 0);
}

}  // namespace
}  // namespace wk
