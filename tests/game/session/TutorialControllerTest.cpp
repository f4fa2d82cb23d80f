// The one-time hints: a check on an object asks the session's tutorial; the hint under the
// object's name shows a quarter second of real time later, once per installation, in a
// panel whose OK (pressed through the pointer routing) resumes a game it paused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/TutorialCheck.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/session/GameController.h"
#include "game/session/SessionTestScene.h"
#include "game/session/TutorialController.h"
#include "game/ui/TutorialView.h"
#include "game/ui/build/ScreenBuilders.h"
#include "support/ClickHarness.h"

namespace wk {
namespace {

constexpr const char* kScene = "TutorialTestScene";

// The hint table the next built scene gets.
std::vector<TutorialData>& Rows() {
    static std::vector<TutorialData> rows;
    return rows;
}

// The objects that explain themselves in the scene built last (inactive ones too).
std::map<std::string, Ref<GameObject>>& Checked() {
    static std::map<std::string, Ref<GameObject>> objects;
    return objects;
}

// The session scene with a tutorial, and two objects that explain themselves: "Stone"
// (which has a hint) and "Pebble" (which has none), both inactive until a test wakes them.
void BuildTutorialScene(Engine& engine) {
    test::BuildSessionTestScene(engine);
    RegisterTutorialView();
    GameController* gc = engine.FindObjectOfType<GameController>();
    auto* tutorial = gc->gameObject().AddComponent<TutorialController>();
    tutorial->tutorialData = Rows();
    tutorial->tutorialViewPrefab = TutorialView::kTemplate;
    tutorial->mainCanvasTransform = engine.Find("UI");
    gc->tutorialController = tutorial;
    for (const char* name : {"Stone", "Pebble"}) {
        GameObject* o = engine.CreateObject(name);
        o->SetActive(false);
        o->AddComponent<TutorialCheck>();
        Checked()[name] = o;
    }
}

class TutorialControllerTest : public ::testing::Test {
protected:
    TutorialControllerTest() {
        GuidanceCensus::Reset();
        Rows() = {{"Stone", "Push the stone."}};
        SceneManager::Register(kScene, &BuildTutorialScene);
        s.engine.LoadSceneNow(kScene);
        s.Step();
        gc().state = Constants::GameState::kGameStateStarted;
    }
    ~TutorialControllerTest() override { GuidanceCensus::Reset(); }

    GameController& gc() { return *GameController::SharedController(); }
    TutorialController& tutorial() { return *gc().tutorialController; }
    void Wake(const char* name, bool pause = false) {
        GameObject* o = Checked()[name].get();
        ASSERT_NE(o, nullptr);
        o->GetComponent<TutorialCheck>()->shouldPauseGame = pause;
        o->SetActive(false);
        o->SetActive(true);
    }

    test::SessionTestScene s;
    test::ClickHarness click{s.engine, Vec2{1280.0f, 720.0f}, test::kFrame};
};

TEST_F(TutorialControllerTest, AHintShowsAfterAQuarterSecondOfRealTimeOnceAndNotAfterARestart) {
    Time::SetTimeScale(0.0f);  // a paused world: the wait is real time
    Wake("Stone");
    s.Run(0.20f);
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));
    s.Run(0.10f);
    ASSERT_TRUE(click.IsShown("TutorialOkButton"));
    EXPECT_EQ(click.TextOf("TutorialText"), "Push the stone.");
    EXPECT_EQ(click.TextOf("TutorialOkButton"), "确定");
    EXPECT_EQ(ZrPlayerPrefs::GetInt("Stone"), TutorialController::kShownMarker);
    EXPECT_TRUE(TutorialController::IsTutorialShown("Stone"));
    Time::SetTimeScale(1.0f);

    // The same object shown again, before and after OK: no second panel.
    Wake("Stone");
    s.Run(0.5f);
    EXPECT_EQ(tutorial().OpenPanels(), 1);
    ASSERT_TRUE(click.Click("TutorialOkButton"));
    EXPECT_EQ(tutorial().OpenPanels(), 0);
    Wake("Stone");
    s.Run(0.5f);
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));

    // The next launch on the same store: a new scene, and the stone says nothing.
    s.prefs.Relaunch();
    s.engine.LoadSceneNow(kScene);
    s.Step();
    Wake("Stone");
    s.Run(0.5f);
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));
    EXPECT_EQ(GuidanceCensus::S().hintsShown, std::vector<std::string>{"Stone"});
}

struct PauseCase {
    bool shouldPauseGame;
    Constants::GameState whileShown;
};

class TutorialPauseTest : public TutorialControllerTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(TutorialPauseTest, APausingHintHoldsTheGameUntilOkAndOneThatDoesNotLeavesItAlone) {
    Time::SetTimeScale(0.5f);
    Wake("Stone", GetParam().shouldPauseGame);
    s.Run(0.3f);
    ASSERT_TRUE(click.IsShown("TutorialOkButton"));
    EXPECT_EQ(gc().state, GetParam().whileShown);
    ASSERT_TRUE(click.Click("TutorialOkButton"));
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));
    EXPECT_EQ(gc().state, Constants::GameState::kGameStateStarted);
    // Resuming puts the time scale back to 1; a hint that never paused leaves it as it was.
    EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().shouldPauseGame ? 1.0f : 0.5f);
    Time::SetTimeScale(1.0f);
}

// A player on the keyboard answers the hint with Enter, as a tap on OK would.
TEST_F(TutorialControllerTest, EnterAnswersAPausingHintAsOkDoes) {
    Wake("Stone", true);
    s.Run(0.3f);
    ASSERT_TRUE(click.IsShown("TutorialOkButton"));
    ASSERT_EQ(gc().state, Constants::GameState::kGameStatePaused);
    click.Key(Key::Enter);
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));
    EXPECT_EQ(gc().state, Constants::GameState::kGameStateStarted);
}

INSTANTIATE_TEST_SUITE_P(Pausing, TutorialPauseTest,
                         ::testing::Values(PauseCase{true, Constants::GameState::kGameStatePaused},
                                           PauseCase{false, Constants::GameState::kGameStateStarted}));

TEST_F(TutorialControllerTest, TheFirstRowOfAKeyIsTheHint) {
    Rows() = {{"Pebble", "Other."}, {"Stone", "First."}, {"Stone", "Second."}};
    s.engine.LoadSceneNow(kScene);
    s.Step();
    EXPECT_EQ(tutorial().GetValueForKey("Stone"), "First.");
    EXPECT_EQ(tutorial().GetValueForKey("Sand"), "");
    Wake("Stone");
    s.Run(0.3f);
    EXPECT_EQ(click.TextOf("TutorialText"), "First.");
}

TEST_F(TutorialControllerTest, ANameWithoutAHintShowsAndStoresNothing) {
    Wake("Pebble");
    s.Run(0.5f);
    EXPECT_EQ(tutorial().OpenPanels(), 0);
    EXPECT_FALSE(click.IsShown("TutorialOkButton"));
    EXPECT_FALSE(s.prefs.Store().HasKey(ZrPlayerPrefs::GetKey("Pebble")));
    EXPECT_TRUE(GuidanceCensus::S().hintsShown.empty());
}

TEST_F(TutorialControllerTest, HintsThatComeDueTogetherShowOneAfterTheOther) {
    Rows() = {{"Stone", "One."}, {"Pebble", "Two."}};
    s.engine.LoadSceneNow(kScene);
    s.Step();
    gc().state = Constants::GameState::kGameStateStarted;
    Wake("Stone", true);
    Wake("Pebble", true);
    s.Run(0.5f);
    EXPECT_EQ(tutorial().OpenPanels(), 1);
    EXPECT_EQ(click.TextOf("TutorialText"), "One.");
    ASSERT_TRUE(click.Click("TutorialOkButton"));
    s.Run(0.1f);
    EXPECT_EQ(click.TextOf("TutorialText"), "Two.");
    EXPECT_EQ(gc().state, Constants::GameState::kGameStatePaused);  // the second holds it again
    ASSERT_TRUE(click.Click("TutorialOkButton"));
    EXPECT_EQ(gc().state, Constants::GameState::kGameStateStarted);
    EXPECT_EQ(GuidanceCensus::S().hintsShown, (std::vector<std::string>{"Stone", "Pebble"}));
}

// Without a session the check has nobody to ask, even with a tutorial in the scene.
void BuildSceneWithoutSession(Engine& engine) {
    RegisterTutorialView();
    GameObject* holder = engine.CreateObject("Tutorial");
    auto* tutorial = holder->AddComponent<TutorialController>();
    tutorial->tutorialData = {{"Stone", "Push the stone."}};
    tutorial->tutorialViewPrefab = TutorialView::kTemplate;
    engine.CreateObject("Stone")->AddComponent<TutorialCheck>();
}

TEST(TutorialWithoutSessionTest, ACheckWithoutASessionDoesNothing) {
    test::TempPrefs prefs;
    GuidanceCensus::Reset();
    Engine engine{5};
    SceneManager::Register("TutorialWithoutSession", &BuildSceneWithoutSession);
    engine.LoadSceneNow("TutorialWithoutSession");
    ASSERT_EQ(SessionPort::Current(), nullptr);
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_EQ(engine.FindObjectOfType<TutorialView>(), nullptr);
    EXPECT_FALSE(TutorialController::IsTutorialShown("Stone"));
    EXPECT_TRUE(GuidanceCensus::S().hintsShown.empty());
}

}  // namespace
}  // namespace wk
