// The menu and HUD flows on the real game scene, worked the way a player works them:
// widgets pressed by name through the UI's pointer routing, keys through the input system.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/GameController.h"
#include "game/session/GameMusic.h"
#include "game/session/SessionStats.h"
#include "support/ClickHarness.h"
#include "support/SeenHints.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

using GS = Constants::GameState;

// Plays the real game scene through its widgets: the harness clicks, slides and types by widget
// name, lets frames pass, and the tests then read the session, the preferences and what is on
// screen. SetUp leaves each test on the main page with the world ready, and StartGame goes on from
// there into an offline game, so it needs the main page showing when it is called. Tests that
// visit the settings page therefore press Tab_0 before starting. The world seed, the quit counter
// and the shared controller are static, so TearDown puts the seed and the counter back for
// whatever test runs next.
class MenuFlows : public ::testing::Test {
protected:
    void SetUp() override {
        test::MarkEveryHintSeen();  // a returning player: no hint stops these flows
        ApplicationQuit::ResetForTests();
        AddGameSystems(engine, true);
        RegisterGameContent();
        GamePlayScene::worldSeed = 4;
        engine.LoadSceneNow(GamePlayScene::kName);
        ui.Seconds(6.0f);  // the world becomes interactive 5.5 s after the scene starts
    }
    void TearDown() override {
        GamePlayScene::worldSeed = 1;
        ApplicationQuit::ResetForTests();
    }

    GameController& session() { return *GameController::SharedController(); }
    int Players() { return static_cast<int>(engine.FindObjectsOfType<ZrPlayer>().size()); }

    // An ASSERT that fails in here leaves only this helper; the test is marked as failed but
    // carries on with its next line. The helper has to return void for these macros to compile.
    void StartGame() {
        ASSERT_TRUE(ui.Click("OfflineButton"));
        ASSERT_TRUE(ui.Click("StartOfflineButton"));
        ui.Seconds(0.5f);
        ASSERT_EQ(Players(), 1);
    }

    // Members are built from the top down and destroyed in reverse. The temporary preferences are
    // in place before the engine exists and outlast it, and the harness needs the engine it is
    // built on.
    test::TempPrefs prefs;
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
};

TEST_F(MenuFlows, TheMenuOverARunningGameOffersContinueWhichResumesTheSameGame) {
    StartGame();
    // Kept to compare identity later: a count of one player could not tell the same animal from a
    // replacement.
    ZrPlayer* player = session().player.get();
    ASSERT_TRUE(ui.Click("MenuButton"));
    EXPECT_EQ(session().state, GS::kGameStatePaused);
    ASSERT_TRUE(ui.Click("CloseButton")) << "the menu over a running game offers 继续";
    EXPECT_EQ(session().state, GS::kGameStateStarted);
    EXPECT_TRUE(ui.IsShown("JumpButton"));
    EXPECT_EQ(session().player.get(), player);
    EXPECT_EQ(Players(), 1);
}

TEST_F(MenuFlows, StartingAGameWhileOneRunsMakesNoSecondAnimal) {
    StartGame();
    ASSERT_TRUE(ui.Click("MenuButton"));
    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(0.5f);
    EXPECT_EQ(Players(), 1);
    // The counter of started games stays at 1, so the second press on start went back to the
    // running game and did not begin another.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("OfflineGameStart"), 1);
    EXPECT_EQ(session().state, GS::kGameStateStarted);
}

// The map opens the menu with the page bar hidden and the map tab lit. Neither may linger: the
// next press on the menu button has to bring back the bar and the main page.
TEST_F(MenuFlows, AfterTheMapTheNextMenuShowsThePageBarAndTheMainPage) {
    StartGame();
    ASSERT_TRUE(ui.Click("MapButton"));
    ASSERT_TRUE(ui.Click("CloseButton"));
    ASSERT_TRUE(ui.Click("MenuButton"));
    EXPECT_TRUE(ui.IsShown("PageBar"));
    EXPECT_TRUE(ui.IsShown("page_main/OfflineButton"));
    EXPECT_FALSE(ui.IsShown("FullMiniMap"));
}

TEST_F(MenuFlows, EscapeWhileTypingTheNameEndsTheEditAndKeepsTheGame) {
    ASSERT_TRUE(ui.Click("NameField"));
    ui.Type("Lupa");
    // While the field has the focus, Escape belongs to it. The typed text stays, no quit is
    // requested, and the main page's button is still on screen, which it would not be behind the
    // quit question.
    ui.Key(Key::Escape);
    ui.Frames(2);
    EXPECT_EQ(ApplicationQuit::quitRequests(), 0);
    auto* field = ui.Find("NameField")->GetComponent<InputField>();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Lupa");
    EXPECT_TRUE(ui.IsShown("OfflineButton"));
}

TEST_F(MenuFlows, EscapeInPlayAsksBeforeQuittingAndAgainCloses) {
    StartGame();
    ui.Key(Key::Escape);
    EXPECT_TRUE(ui.IsShown("ExitPopup/Box"));
    EXPECT_EQ(ui.TextOf("ExitPopup/Question"), "确定要退出吗？");
    EXPECT_EQ(session().state, GS::kGameStatePaused);
    // The second Escape answers the question with no: the popup closes, the pause it brought ends,
    // and no quit has been requested.
    ui.Key(Key::Escape);
    EXPECT_FALSE(ui.IsShown("ExitPopup"));
    EXPECT_EQ(session().state, GS::kGameStateStarted);
    EXPECT_EQ(ApplicationQuit::quitRequests(), 0);
}

TEST_F(MenuFlows, EscapeStepsBackThroughThePagesAndNeverQuitsUnasked) {
    struct Case {
        const char* open;   // pressed first
        const char* shown;  // hidden while it is open, on screen again after one Esc
    };
    // Each row starts from the main page's first level and its one Escape leads back there, so the
    // rows need no clean-up between them.
    const Case cases[] = {
        {"OfflineButton", "BattleButton"},  // the open-world submenu goes back to the first level
        {"EditorButton", "OfflineButton"},  // the character editor closes
        {"Tab_6", "OfflineButton"},         // a page goes back to the main page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(ui.Click(c.open));
        EXPECT_FALSE(ui.IsShown(c.shown));
        ui.Key(Key::Escape);
        EXPECT_TRUE(ui.IsShown(c.shown));
    }
    ui.Key(Key::Escape);  // the main page: the quit question
    EXPECT_EQ(ApplicationQuit::quitRequests(), 0);
    // IsShown is about what the player can reach, not only what is active: a widget covered by a
    // modal popup counts as not shown.
    EXPECT_FALSE(ui.IsShown("OfflineButton")) << "the question is modal: nothing behind it can be pressed";
    // Only the answer yes turns into a quit request, taking the count from 0 to 1.
    ASSERT_TRUE(ui.Click("YesButton"));
    EXPECT_EQ(ApplicationQuit::quitRequests(), 1);
}

TEST_F(MenuFlows, ClickingTheLitQualityToggleKeepsExactlyOneLit) {
    ASSERT_TRUE(ui.Click("Tab_6"));
    const char* toggles[] = {"HighToggle", "MediumToggle", "LowToggle"};
    // Collects the names of all lit toggles. Comparing the whole list with a single name catches
    // both a group gone dark and two toggles lit at once.
    auto lit = [&] {
        std::vector<std::string> on;
        for (const char* t : toggles)
            if (ui.Find(t)->GetComponent<Toggle>()->isOn()) on.push_back(t);
        return on;
    };
    // The repeated rows are the point: a second click on LowToggle or MediumToggle hits a toggle
    // that is already lit, and it must stay lit with its level still stored.
    const struct {
        const char* click;
        int stored;
    } steps[] = {{"HighToggle", 0}, {"LowToggle", 2}, {"LowToggle", 2}, {"MediumToggle", 1}, {"MediumToggle", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.click);
        ASSERT_TRUE(ui.Click(step.click));
        EXPECT_EQ(lit(), std::vector<std::string>{step.click});
        EXPECT_EQ(Controller::GetQuality(), step.stored);
    }
}

TEST_F(MenuFlows, TheEffectSliderAtZeroMutesTheAnimalsJump) {
    ASSERT_TRUE(ui.Click("Tab_6"));
    ASSERT_TRUE(ui.Slide("SFXSlider", 0.0f));
    // Back to the main page, because the button StartGame presses first is there and not on the
    // settings page.
    ASSERT_TRUE(ui.Click("Tab_0"));
    StartGame();
    ui.Seconds(1.0f);
    ASSERT_TRUE(ui.Click("JumpButton"));
    AudioSource* jump = session().player->jumpSource.get();
    ASSERT_NE(jump, nullptr);
    // The sound does play, only with no gain. Checking both tells a muted jump from one that never
    // made a sound, which would leave the gain check proving nothing.
    EXPECT_TRUE(jump->isPlaying());
    EXPECT_EQ(jump->currentGain(), 0.0f);
}

TEST_F(MenuFlows, VolumeSlidersReachEverySourceLiveAndTheSkinsMusicPlaysInTheMenuAndInPlay) {
    GameMusic* music = engine.FindObjectOfType<GameMusic>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->source(), nullptr);
    EXPECT_TRUE(music->source()->isPlaying()) << "music in the menu";
    // Measured at the volume stored on a first run, 0.8, so it serves as the reference for the
    // later check and is not the gain at full volume.
    const float full = music->source()->currentGain();
    EXPECT_GT(full, 0.0f);

    ASSERT_TRUE(ui.Click("Tab_6"));
    ASSERT_TRUE(ui.Slide("MusicSlider", 0.5f));
    // Gain follows the slider in proportion: moving from 0.8 to 0.5 should leave 0.5 / 0.8, or
    // 0.625, of the gain measured in the menu.
    EXPECT_NEAR(music->source()->currentGain(), full * 0.5f / 0.8f, 0.02f) << "0.8 stored at first run, now 0.5";
    ASSERT_TRUE(ui.Slide("SFXSlider", 0.25f));
    ASSERT_TRUE(ui.Click("Tab_0"));
    StartGame();
    EXPECT_TRUE(music->source()->isPlaying()) << "music in play";
    ASSERT_TRUE(ui.Click("JumpButton"));
    AudioSource* jump = session().player->jumpSource.get();
    // The effects slider was moved before this animal existed, so its source must pick up the
    // chosen volume when the game starts.
    EXPECT_NEAR(jump->currentGain(), 0.25f, 0.02f);

    // Live, in play: the menu's settings page changes what is heard at once.
    ASSERT_TRUE(ui.Click("MenuButton"));
    ASSERT_TRUE(ui.Click("Tab_6"));
    ASSERT_TRUE(ui.Slide("MusicSlider", 0.0f));
    // Read straight after the slide, with the game still paused behind the menu: the running music
    // source has to follow without a restart or a return to play.
    EXPECT_EQ(music->source()->currentGain(), 0.0f);
}

TEST_F(MenuFlows, PagesStillToComeShowTheirTitleAndCloseBackToTheMainPage) {
    const struct {
        const char* open;
        const char* page;
        const char* title;
    } pages[] = {
        {"Tab_5", "page_moregames", "更多游戏"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_TRUE(ui.Click(p.open));
        EXPECT_EQ(ui.TextOf(std::string(p.page) + "/Title"), p.title);
        EXPECT_EQ(ui.TextOf(std::string(p.page) + "/ComingSoon"), "即将推出");
        EXPECT_FALSE(ui.IsShown("OfflineButton"));
        // The close button is looked up under its own page's name, so the press cannot land on a
        // like-named button elsewhere.
        ASSERT_TRUE(ui.Click(std::string(p.page) + "/PageCloseButton"));
        EXPECT_TRUE(ui.IsShown("OfflineButton"));
    }
    // The editor covers the whole menu (nothing of the main page shows through) and closes.
    ASSERT_TRUE(ui.Click("EditorButton"));
    EXPECT_EQ(ui.TextOf("CharacterEditor/Title"), "角色编辑");
    // Takes one widget each from the name field, the game buttons and the page bar, so a gap in
    // the editor's cover over one of these areas would show.
    for (const char* under : {"NameField", "OfflineButton", "Tab_0"}) EXPECT_FALSE(ui.IsShown(under)) << under;
    ASSERT_TRUE(ui.Click("EditorCloseButton"));
    EXPECT_TRUE(ui.IsShown("OfflineButton"));
}

TEST_F(MenuFlows, TheGameOverPanelShowsWhatThePlayerAchievedThisGame) {
    StartGame();
    ui.Seconds(10.0f);
    ASSERT_TRUE(ui.Click("MenuButton"));
    // Time passes here while the game is paused. If it counted, the panel would show 45 s or more
    // in place of about 15.
    ui.Seconds(30.0f);  // the menu's time is not survived
    ASSERT_TRUE(ui.Click("CloseButton"));
    ui.Seconds(5.0f);
    // Points and kills are fed in directly, so the panel's figures are known exactly: 1250 is
    // shown with a thousands separator, and the two CountKill calls give 2.
    session().UpdateData(1250, 0, 0);
    SessionStats::CountKill();
    SessionStats::CountKill();
    session().SliderEmpty();  // a vital bar ran out
    // The panel comes 3 s after the bar runs out, and the extra half second makes sure it is up.
    ui.Seconds(3.5f);
    ASSERT_TRUE(ui.IsShown("GameOver/Box"));
    // Start, the clicks and the 3 s before the panel add a few frames to the 15 s.
    const std::string survived = ui.TextOf("Achievements/TimeSurvived");
    // Play adds up to 10 s before the menu and 5 s after it, plus the half second StartGame waits
    // and the frames the clicks take. The total can fall on either side of a full second, so both
    // readings are accepted.
    EXPECT_TRUE(survived == "存活时间 00:15" || survived == "存活时间 00:16") << survived;
    EXPECT_EQ(ui.TextOf("Achievements/PointsEarned"), "获得点数 1,250");
    EXPECT_EQ(ui.TextOf("Achievements/Kills"), "击杀 2");
}

}  // namespace
}  // namespace wk
