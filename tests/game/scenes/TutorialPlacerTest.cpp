// The game scene's hints: every object name the hint table may use has an object with a
// TutorialCheck in the built scene, and a new game opens with the bars' hint holding the
// game, the stick left free to press, and the stick's hint after its OK.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameData.h"
#include "game/content/TutorialData.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/TutorialCheck.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/GameController.h"
#include "game/session/TutorialController.h"
#include "support/ClickHarness.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

std::string HintOf(std::string_view key) {
    for (const TutorialData& r : GameData::Get().tutorial.rows)
        if (r.key == key) return r.value;
    return {};
}

TEST(TutorialPlacerTest, EveryNameTheHintsMayUseIsCheckedInTheSceneAndTheOpeningHoldsTheGameForTheBars) {
    test::TempPrefs prefs;
    GuidanceCensus::Reset();
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
    AddGameSystems(engine, true);
    RegisterGameContent();
    engine.LoadSceneNow(GamePlayScene::kName);
    ui.Frames(2);

    std::set<std::string> checked;
    for (TutorialCheck* c : engine.FindObjectsOfType<TutorialCheck>(true)) checked.insert(c->gameObject().name());
    for (std::string_view name : TutorialHints::CheckNames()) {
        if (name == "FlyButton") continue;  // only species that fly have one
        EXPECT_TRUE(checked.count(std::string(name))) << name << " has no object with a TutorialCheck";
    }

    ui.Seconds(6.0f);
    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(1.0f);
    GameController* gc = GameController::SharedController();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(ui.IsShown("TutorialOkButton"));
    EXPECT_EQ(ui.TextOf("TutorialText"), HintOf("Vitals"));
    EXPECT_EQ(gc->state, Constants::GameState::kGameStatePaused);
    // The panel lets play through around its box: the stick and the bite stay pressable.
    EXPECT_TRUE(ui.IsShown("Joystick"));
    EXPECT_TRUE(ui.IsShown("AttackButton"));

    ASSERT_TRUE(ui.Click("TutorialOkButton"));
    ui.Seconds(0.2f);
    EXPECT_EQ(ui.TextOf("TutorialText"), HintOf("Joystick"));
    EXPECT_EQ(gc->state, Constants::GameState::kGameStatePaused);
    ASSERT_TRUE(ui.Click("TutorialOkButton"));
    ui.Seconds(0.2f);
    EXPECT_EQ(gc->state, Constants::GameState::kGameStateStarted);  // the buttons' hints leave it running
    EXPECT_EQ(GuidanceCensus::S().hintsShown.size(), 3u);
    EXPECT_TRUE(TutorialController::IsTutorialShown("Vitals"));
    GuidanceCensus::Reset();
}

}  // namespace
}  // namespace wk
