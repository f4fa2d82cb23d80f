// The menu's stage on the real game scene, worked through the UI's pointer routing: it
// shows while the main page shows, the menu's buttons still reach over it, it goes when a
// game starts or another page opens, it comes back with 菜单 (and the paused game behind
// it goes on being seen), a retry's reload starts the next game without it, and every
// time it goes the follow camera and the world's own light are back as they were.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/procgen/CreatureModel.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/content/WorldLook.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/GameController.h"
#include "game/ui/MenuStage.h"
#include "support/ClickHarness.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

class MenuStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationQuit::ResetForTests();
        AddGameSystems(engine, true);
        RegisterGameContent();
        GamePlayScene::skin = ReskinGameType::Emberfall;
        GamePlayScene::worldSeed = 4;
        engine.LoadSceneNow(GamePlayScene::kName);
        ui.Seconds(6.0f);  // the world becomes interactive 5.5 s after the scene starts
        stage = engine.FindObjectOfType<MenuStage>(true);
        ASSERT_NE(stage, nullptr);
        follow = engine.Find("Main Camera")->GetComponent<Camera>();
        ASSERT_NE(follow, nullptr);
    }
    void TearDown() override {
        GamePlayScene::skin = ReskinGameType::Mossgrove;
        GamePlayScene::worldSeed = 1;
        ApplicationQuit::ResetForTests();
    }

    // The stage is up: its set and camera on, drawing instead of the follow camera, the
    // light veil over it and the lighter haze.
    void ExpectShown(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(stage->isShown());
        EXPECT_TRUE(stage->set->activeInHierarchy());
        EXPECT_EQ(Camera::main(), stage->stageCamera.get());
        EXPECT_FALSE(follow->drawsImage()) << "two cameras would draw the world";
        EXPECT_TRUE(follow->enabled()) << "the follow camera still sees for the world behind the menu";
        EXPECT_LT(stage->veil->color.a, 0.5f) << "the world shows through the menu";
        EXPECT_LT(RenderSettings::fogEndDistance, WorldLook::For(ReskinGameType::Emberfall).fogEnd);
        EXPECT_GT(RenderSettings::ambientIntensity, 1.0f);
    }
    // The stage is down and the world is as play has it.
    void ExpectHidden(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(stage->isShown());
        EXPECT_FALSE(stage->set->activeInHierarchy());
        EXPECT_EQ(Camera::main(), follow);
        EXPECT_TRUE(follow->drawsImage());
        EXPECT_FALSE(stage->stageCamera->enabled());
        const WorldLook& look = WorldLook::For(ReskinGameType::Emberfall);
        EXPECT_EQ(RenderSettings::fogEndDistance, look.fogEnd);
        EXPECT_EQ(RenderSettings::fogStartDistance, look.fogStart);
        EXPECT_EQ(Vec3(RenderSettings::fogColor), look.fog);
        EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
    }
    // Where a world point shows in the UI's coordinates (top-left origin).
    Vec2 OnScreen(const Vec3& world) {
        const Vec3 s = stage->stageCamera->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Camera::screenHeight()) - s.y};
    }

    test::TempPrefs prefs;
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
    MenuStage* stage = nullptr;
    Camera* follow = nullptr;
};

TEST_F(MenuStageTest, TheAnimalStandsInTheMenuUncoveredAndTheButtonsStillWork) {
    ExpectShown("at launch");
    auto* rig = stage->animal->GetComponent<CreatureRig>();
    ASSERT_NE(rig, nullptr);
    const int head = rig->model().Find(PartRole::Head);
    ASSERT_GE(head, 0);
    UISystem* uiSystem = engine.GetSystem<UISystem>();
    for (const Vec3& p :
         {stage->animal->transform().position() + Vec3{0.0f, 0.6f, 0.0f}, rig->part(head)->transform().position()}) {
        const Vec2 at = OnScreen(p);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 1280.0f);
        EXPECT_EQ(uiSystem->HandlerAt(at), nullptr) << "a button covers the animal at " << at.x << "," << at.y;
    }
    // The slow turn goes on while the menu waits.
    const Quat before = stage->animal->transform().rotation();
    ui.Seconds(2.0f);
    EXPECT_GT(glm::length(glm::eulerAngles(stage->animal->transform().rotation() * glm::inverse(before))), 0.02f);

    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(0.5f);
    ExpectHidden("in play");
    ZrPlayer* player = GameController::SharedController()->player.get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(follow->transform().IsChildOf(player->transform())) << "the follow camera took the animal";
}

TEST_F(MenuStageTest, TheStageComesBackWithTheMenuAndGoesWithItsOtherPages) {
    ASSERT_TRUE(ui.Click("Tab_1"));
    ExpectHidden("on the upgrades page");
    EXPECT_GT(stage->veil->color.a, 0.8f) << "the other pages keep their dark veil";
    ASSERT_TRUE(ui.Click("Tab_0"));
    ExpectShown("back on the main page");

    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(8.0f);
    ExpectHidden("in play");
    // What the follow camera sees of the game stays seen behind the menu: creatures live
    // only while someone sees them.
    std::vector<Ref<Enemy>> seen;
    for (Enemy* e : engine.FindObjectsOfType<Enemy>())
        if (e->IsVisible()) seen.emplace_back(e);
    ASSERT_FALSE(seen.empty()) << "the game should show some creature by now";
    ASSERT_TRUE(ui.Click("MenuButton"));
    ExpectShown("after 菜单 over a running game");
    ui.Seconds(1.0f);
    for (const Ref<Enemy>& e : seen) {
        ASSERT_TRUE(e) << "a creature in the paused game's view was removed behind the menu";
        EXPECT_TRUE(e->IsVisible()) << e->gameObject().name() << " stopped being seen behind the menu";
    }
    ASSERT_TRUE(ui.Click("CloseButton"));
    ExpectHidden("after 继续");
    EXPECT_EQ(GameController::SharedController()->state, Constants::GameState::kGameStateStarted);

    ASSERT_TRUE(ui.Click("MapButton"));
    ExpectHidden("on the map");
    ASSERT_TRUE(ui.Click("CloseButton"));
    ASSERT_TRUE(ui.Click("MenuButton"));
    ExpectShown("after 菜单 again");
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// A retry reloads the scene and starts the game by itself while the scene starts up: the
// stage must be gone by then and the follow camera must take the new animal.
TEST_F(MenuStageTest, ARetryStartsTheNextGameWithTheFollowCameraOnTheAnimal) {
    GameController::restartType = RestartType::kOffline;
    engine.LoadSceneNow(GamePlayScene::kName);
    ui.Seconds(0.5f);
    stage = engine.FindObjectOfType<MenuStage>(true);
    follow = engine.Find("Main Camera")->GetComponent<Camera>();
    ZrPlayer* player = GameController::SharedController()->player.get();
    ASSERT_NE(player, nullptr);
    ExpectHidden("after the retry");
    EXPECT_TRUE(follow->transform().IsChildOf(player->transform())) << "the follow camera took the animal";
    float t = 0.0f;
    for (; t < 30.0f && !player->IsCameraRotationComplete(); t += 1.0f / 30.0f) engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(player->IsCameraRotationComplete()) << "the opening flight never ended";
}

}  // namespace
}  // namespace wk
