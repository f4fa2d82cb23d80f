// Hand play on the real game scene, worked through the widgets by name: an arena level
// plays the same whether it is picked at launch or from the menu over a running game,
// and the call key with no family answers with a notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Text.h"
#include "game/content/Strings.h"
#include "game/creatures/Enemy.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/BattlesController.h"
#include "game/session/GameController.h"
#include "support/ClickHarness.h"
#include "support/SeenHints.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

class HandPlayFlows : public ::testing::Test {
protected:
    void SetUp() override {
        test::MarkEveryHintSeen();  // a returning player: no hint stops these flows
        ApplicationQuit::ResetForTests();
        GameController::restartType = RestartType::kNone;
        AddGameSystems(engine, true);
        RegisterGameContent();
        GamePlayScene::worldSeed = 4;
        engine.LoadSceneNow(GamePlayScene::kName);
        ui.Seconds(6.0f);  // the world becomes interactive 5.5 s after the scene starts
    }
    void TearDown() override {
        GamePlayScene::worldSeed = 1;
        GameController::restartType = RestartType::kNone;
        ApplicationQuit::ResetForTests();
    }

    GameController& session() { return *GameController::SharedController(); }
    BattlesController& battles() { return *engine.FindObjectOfType<BattlesController>(true); }
    int LivingCreaturesNear(const Vec3& at, float radius) {
        int n = 0;
        for (Enemy* e : engine.FindObjectsOfType<Enemy>())
            if (!e->IsDead() && math::Distance(e->transform().position(), at) < radius) ++n;
        return n;
    }

    test::TempPrefs prefs;
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
};

TEST_F(HandPlayFlows, ArenaLevelOnePlaysInTheArenaAtLaunchAndFromTheMenuOverAGame) {
    for (const bool fromRunningGame : {false, true}) {
        SCOPED_TRACE(fromRunningGame ? "from the menu over a running game" : "at launch");
        if (fromRunningGame) {
            ASSERT_TRUE(ui.Click("OfflineButton"));
            ASSERT_TRUE(ui.Click("StartOfflineButton"));
            ui.Seconds(8.0f);  // out in the open world
            ASSERT_NE(session().player.get(), nullptr);
            ASSERT_TRUE(ui.Click("MenuButton"));
        }
        ASSERT_TRUE(ui.Click("BattleButton"));
        ASSERT_TRUE(ui.Click("LevelButtons/BattleButton"));
        ui.Seconds(20.0f);  // the opening turn, the first wave and some of the clock

        ASSERT_TRUE(battles().IsRunning());
        EXPECT_EQ(BattlesController::lastLevelNumber, 1);
        EXPECT_LT(battles().maxTimerDuration, 150) << "the clock runs";
        ZrPlayer* p = session().player.get();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(battles().arenaSpawnPoint);
        const Vec3 arena = battles().arenaSpawnPoint->transform().position();
        EXPECT_LT(math::Distance(p->transform().position(), arena), 40.0f) << "the animal is in the arena";
        EXPECT_GT(LivingCreaturesNear(arena, 60.0f) + battles().enemyKillCount, 0) << "a wave came";
        if (!fromRunningGame) {
            // Back to a fresh menu for the second way in.
            GameController::restartType = RestartType::kNone;
            engine.LoadSceneNow(GamePlayScene::kName);
            ui.Seconds(6.0f);
        }
    }
}

TEST_F(HandPlayFlows, TheCallKeyWithNoFamilySaysSo) {
    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(8.0f);
    ZrPlayer* p = session().player.get();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->familyMembers.empty());
    ASSERT_FALSE(ui.IsShown("CallButton")) << "no family: the call button is hidden";
    // What the Q key does: the window presses the action bound to it.
    ActionBindings::Press("Howl");
    ActionBindings::Release("Howl");
    ui.Frames(1);
    EXPECT_NE(ui.Find("MessageText"), nullptr) << "the notice shows";
    EXPECT_EQ(ui.TextOf("MessageText"), Strings::Get("controls.NoFamilyToCall"));
    ui.Seconds(2.5f);
    EXPECT_EQ(ui.Find("MessageText"), nullptr) << "a short notice";
}

}  // namespace
}  // namespace wk
