// Boot and leaving: the splash's picture cycle and scene switch, the quit confirmation,
// the back key, and the screen fader's timing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/GameContent.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/BootScene.h"
#include "game/session/FadeInFadeOut.h"
#include "game/session/GameController.h"
#include "game/session/GameQuit.h"
#include "game/session/QuitOnEscapeOrBack.h"
#include "game/session/SceneSwitcher.h"
#include "game/session/SessionTestScene.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIHandler.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

TEST(SceneSwitcherTest, CyclesPicturesEveryIntervalAndSwitchesSceneAtTotalTime) {
    test::TempPrefs prefs;
    Engine engine{3};
    bool targetBuilt = false;
    // The builder runs only when the switcher loads this scene, so the flag marks the moment of
    // the switch.
    SceneManager::Register("SwitcherTarget", [&](Engine& e) {
        targetBuilt = true;
        e.CreateObject("Target");
    });
    SceneManager::Register("SwitcherBoot", [](Engine& e) {
        GameObject* o = e.CreateObject("Switcher");
        o->AddComponent<Image>();
        auto* s = o->AddComponent<SceneSwitcher>();
        s->targetSceneName = "SwitcherTarget";
        for (const char* name : {"A", "B", "C"}) s->sprites.emplace_back(e.CreateObject(name, &o->transform()));
    });
    engine.LoadSceneNow("SwitcherBoot");
    SceneSwitcher* s = engine.FindObjectOfType<SceneSwitcher>();
    ASSERT_NE(s, nullptr);

    const float dt = 0.05f;
    engine.Step(dt);
    EXPECT_EQ(s->currentSpriteIndex, 0);
    EXPECT_EQ(s->spriteRenderer->sprite(), "A");
    // The index after each interval; the third step wraps from the last picture back to the first.
    const int expected[] = {1, 2, 0};
    for (int step = 0; step < 3; ++step) {
        // 15 frames of 0.05 s make one interval. The frame stepped earlier puts each check just
        // past the change instead of right on it.
        for (int i = 0; i < 15; ++i) engine.Step(dt);  // 0.75 s
        EXPECT_EQ(s->currentSpriteIndex, expected[step]) << step;
        EXPECT_TRUE(s->sprites[static_cast<std::size_t>(expected[step])]->activeSelf());
    }
    EXPECT_FALSE(targetBuilt);
    // 46 frames, or 2.3 s, have passed so far; up to 16 more reach 3.1 s. The loop stops at the
    // switch and reads only the flag, since s belongs to the scene being left.
    for (int i = 0; i < 16 && !targetBuilt; ++i) engine.Step(dt);
    EXPECT_TRUE(targetBuilt);
    EXPECT_EQ(engine.activeScene(), "SwitcherTarget");
}

TEST(BootSceneTest, TheSplashCyclesThreePicturesBeforeTheGameScene) {
    test::TempPrefs prefs;
    Engine engine{3};
    RegisterBootScene();
    engine.LoadSceneNow(kBootSceneName);
    auto* s = engine.FindObjectOfType<SceneSwitcher>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->targetSceneName, "GamePlayScene");
    EXPECT_EQ(s->sprites.size(), 3u);
    EXPECT_FLOAT_EQ(s->totalTime, 3.0f);
    // After one frame the first picture alone is showing.
    engine.Step(0.05f);
    EXPECT_TRUE(s->sprites[0]->activeSelf());
    EXPECT_FALSE(s->sprites[1]->activeSelf());
}

TEST(QuitOnEscapeOrBackTest, TheBackKeyQuitsOnce) {
    test::TempPrefs prefs;
    // The quit handler is global state, so it is cleared before the test sets its own.
    ApplicationQuit::ResetForTests();
    int quits = 0;
    ApplicationQuit::SetHandler([&] { ++quits; });
    Engine engine{3};
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.CreateObject("Quit")->AddComponent<QuitOnEscapeOrBack>();
    engine.Step(0.02f);
    // The key is fed once and stays down over both following frames, so quitting must react to the
    // press and not to the held state.
    Input::FeedKey(Key::Escape, true);
    engine.Step(0.02f);
    engine.Step(0.02f);  // held: not a new press
    EXPECT_EQ(quits, 1);
    // The handler holds a reference to the local counter and must be gone before the test returns.
    ApplicationQuit::ResetForTests();
}

class GameQuitTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;
};

TEST_F(GameQuitTest, NoOnTheOfflineConfirmationResumesAtNormalSpeed) {
    GameQuit* quit = scene.handler().gameUI->gameQuitPopup.get();
    ASSERT_NE(quit, nullptr);
    // Offline, asking the question pauses the session and sets the time scale to 0; the answer has
    // to undo both.
    quit->ShowPopup();
    EXPECT_TRUE(quit->exitPopup->activeSelf());
    EXPECT_EQ(scene.gc().state, Constants::GameState::kGameStatePaused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    quit->NoPressed();
    EXPECT_FALSE(quit->exitPopup->activeSelf());
    EXPECT_EQ(scene.gc().state, Constants::GameState::kGameStateStarted);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameQuitTest, YesOnTheConfirmationLeavesTheGameForTheMenuAtNormalSpeed) {
    scene.handler().menuUI->mainPageUI->OnStartOfflineGamePressed();
    scene.Step();
    ASSERT_NE(scene.gc().player.get(), nullptr);
    // The reload creates a new controller. Ids are compared rather than addresses, because a new
    // object may be given the old one's memory.
    const auto session = scene.gc().InstanceId();
    GameQuit* quit = scene.handler().gameUI->gameQuitPopup.get();
    quit->ShowPopup();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    quit->YesPressed();
    // The time scale is restored inside the call, before the reload. It is global, so a 0 left
    // behind would freeze the menu as well.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(scene.gc().state, Constants::GameState::kGameStateStarted);
    scene.Step();  // the reload
    scene.Step();
    ASSERT_NE(GameController::SharedController(), nullptr);
    EXPECT_NE(scene.gc().InstanceId(), session);
    EXPECT_EQ(scene.gc().player.get(), nullptr);
    EXPECT_TRUE(scene.gc().menuUITransform->activeSelf());
    EXPECT_EQ(scene.gc().state, Constants::GameState::kGameStateNotStarted);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameQuitTest, OnlineTheWorldKeepsRunningBehindTheQuestion) {
    Controller::gameModeType = GameModeType::kOnline;
    scene.gc().PauseGame(false);
    // The same call that stops time offline must leave the time scale and the state alone here, as
    // other players do not wait.
    scene.handler().gameUI->gameQuitPopup->ShowPopup();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(scene.gc().state, Constants::GameState::kGameStateStarted);
}

TEST_F(GameQuitTest, FaderCoversAtHalfASecondHoldsASecondAndClears) {
    FadeInFadeOut* fader = scene.handler().fadeUI.get();
    ASSERT_NE(fader, nullptr);
    int covered = 0, cleared = 0;
    float coveredAt = -1.0f;
    // Both handlers are attached before the fade starts, so neither event can be missed.
    fader->OnFadeInComplete.Subscribe([&] {
        ++covered;
        coveredAt = Time::time();
    });
    fader->OnFadeOutComplete.Subscribe([&] { ++cleared; });
    const float start = Time::time();
    fader->FadeIn();
    Image* img = fader->GetComponent<Image>();
    // Checks just before and just after the half second, at 0.45 s and 0.55 s.
    scene.Run(0.45f);
    EXPECT_EQ(covered, 0);
    scene.Run(0.1f);
    EXPECT_EQ(covered, 1);
    // The event fires on a frame, not at an exact time, so the tolerance is a little over 0.05 s.
    EXPECT_NEAR(coveredAt - start, 0.5f, 0.051f);
    scene.Run(0.9f);  // 1.45 s: still covered
    EXPECT_NEAR(img->color.w, 1.0f, 0.02f);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    // Half a second to cover, one second held and half a second to clear end at 2.0 s; the check
    // comes 0.1 s later, when the fader has also switched itself off.
    scene.Run(0.65f);  // 2.1 s
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(fader->gameObject().activeSelf());
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The splash title stands clear: on every picture of the cycle and on wide, common and
// squarer screens, the sun's disc and the title's box never meet, and the title stays on
// the screen.
TEST(SplashPictureTest, TheSunNeverCoversTheTitle) {
    test::TempPrefs prefs;
    Engine engine{3};
    AddGameSystems(engine, true);
    // The scene is built directly and never stepped, so the cycle does not move on and the target
    // scene is not loaded while the pictures are measured.
    BuildBootScene(engine);
    UISystem* ui = engine.GetSystem<UISystem>();
    ASSERT_NE(ui, nullptr);
    for (const Vec2 screen :
         {Vec2{1280.0f, 720.0f}, Vec2{2400.0f, 1080.0f}, Vec2{1024.0f, 768.0f}, Vec2{1280.0f, 1024.0f}}) {
        ui->SetScreenSize(screen);
        int pictures = 0;
        for (const auto& o : engine.objects()) {
            // The pictures share a name prefix with the canvas and with the object named just
            // "Splash", so those two are skipped by their full names.
            if (!o->IsAlive() || o->name().rfind("Splash", 0) != 0 || o->name() == "SplashCanvas" ||
                o->name() == "Splash")
                continue;
            Transform* sun = o->transform().Find("Sun");
            Transform* title = o->transform().Find("Title");
            ASSERT_TRUE(sun && title) << o->name();
            const UIRect s = sun->gameObject().GetComponent<RectTransform>()->rect();
            const UIRect t = title->gameObject().GetComponent<RectTransform>()->rect();
            const UIRect both = s.Intersect(t);
            // Two boxes overlap only if their intersection has both width and height; touching
            // edges give zero and pass. The sun's whole box is used, which is stricter than its
            // disc.
            EXPECT_TRUE(both.width <= 0.0f || both.height <= 0.0f)
                << o->name() << " at " << screen.x << "x" << screen.y << ": the sun overlaps the title";
            EXPECT_GE(t.x, 0.0f);
            EXPECT_LE(t.x + t.width, screen.x);
            ++pictures;
        }
        // Without this count, renamed pictures would match nothing and the loop would pass without
        // checking any.
        EXPECT_EQ(pictures, 3);
    }
}

}  // namespace
}  // namespace wk
