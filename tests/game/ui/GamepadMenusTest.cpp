// A player with only a gamepad: the menus are walked with the D-pad and worked with A, and
// in play the pad's buttons are the animal's actions again.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/GameController.h"
#include "support/ClickHarness.h"
#include "support/SeenHints.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

using D = PadNavigator::Direction;

class GamepadMenus : public ::testing::Test {
protected:
    void SetUp() override {
        test::MarkEveryHintSeen();  // a returning player: no hint stops these flows
        ApplicationQuit::ResetForTests();
        AddGameSystems(engine, true);
        RegisterGameContent();
        GamePlayScene::worldSeed = 4;
        engine.LoadSceneNow(GamePlayScene::kName);
        ui.Seconds(6.0f);
    }
    void TearDown() override {
        GamePlayScene::worldSeed = 1;
        ApplicationQuit::ResetForTests();
    }
    PadNavigator& pad() { return engine.GetSystem<UISystem>()->padNavigator(); }
    static std::string NameOf(const Selectable* s) { return s ? s->gameObject().name() : "-"; }

    // The D-pad moves that take the focus from where it is to the widget named `target`,
    // found by walking every reachable widget; empty when it cannot be reached.
    std::vector<D> PathTo(const std::string& target) {
        Selectable* start = pad().focus();
        std::map<Selectable*, std::vector<D>> paths{{start, {}}};
        std::deque<Selectable*> open{start};
        while (!open.empty()) {
            Selectable* at = open.front();
            open.pop_front();
            if (NameOf(at) == target) {
                pad().FocusOn(start);
                return paths[at];
            }
            for (D d : {D::Up, D::Down, D::Left, D::Right}) {
                pad().FocusOn(at);
                pad().Move(d);
                Selectable* next = pad().focus();
                if (paths.count(next)) continue;
                paths[next] = paths[at];
                paths[next].push_back(d);
                open.push_back(next);
            }
        }
        pad().FocusOn(start);
        return {};
    }
    // Walks to the widget with the D-pad and presses A, a frame for each input.
    ::testing::AssertionResult PadPress(const std::string& target) {
        const std::vector<Selectable*> now = pad().Candidates();
        if (std::find(now.begin(), now.end(), pad().focus()) == now.end()) {
            pad().Move(D::Down);  // the page changed: the first input shows where the focus starts
            ui.Frames(1);
        }
        const std::vector<D> path = PathTo(target);
        if (path.empty() && NameOf(pad().focus()) != target)
            return ::testing::AssertionFailure()
                   << target << " cannot be reached with the D-pad from " << NameOf(pad().focus());
        for (D d : path) {
            pad().Move(d);
            ui.Frames(1);
        }
        pad().Submit(true);
        ui.Frames(1);
        pad().Submit(false);
        ui.Frames(1);
        return ::testing::AssertionSuccess();
    }

    test::TempPrefs prefs;
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
};

TEST_F(GamepadMenus, EveryButtonOfTheMainMenuCanBeReachedWithTheDpad) {
    ASSERT_TRUE(pad().Active());
    ASSERT_TRUE(pad().Move(D::Down));  // shows the focus
    std::set<std::string> reached;
    for (Selectable* s : pad().Candidates())
        if (!PathTo(NameOf(s)).empty() || s == pad().focus()) reached.insert(NameOf(s));
    for (const std::string& name : ui.PressableNames())
        EXPECT_TRUE(reached.count(name)) << name << " is pressable but the D-pad never gets there";
}

TEST_F(GamepadMenus, APadAloneStartsAGameAndThenPlaysIt) {
    pad().Move(D::Down);
    ASSERT_TRUE(PadPress("OfflineButton"));
    ASSERT_TRUE(ui.IsShown("StartOfflineButton"));
    ASSERT_TRUE(PadPress("StartOfflineButton"));
    ui.Seconds(1.0f);
    ASSERT_EQ(engine.FindObjectsOfType<ZrPlayer>().size(), 1u);
    EXPECT_EQ(GameController::SharedController()->state, Constants::GameState::kGameStateStarted);

    // In play the steering stick is live: the D-pad howls and A jumps, no focus is taken.
    EXPECT_FALSE(pad().Active());
    EXPECT_FALSE(pad().Move(D::Up));
    EXPECT_FALSE(pad().Submit(true));
    pad().Submit(false);

    // Back asks whether to quit; the question's buttons are the pad's to choose.
    ui.Key(Key::Escape);
    ASSERT_TRUE(ui.IsShown("ExitPopup/Box"));
    ASSERT_TRUE(pad().Active());
    pad().Move(D::Down);
    std::set<std::string> names;
    for (Selectable* s : pad().Candidates()) names.insert(NameOf(s));
    EXPECT_TRUE(names.count("YesButton"));
    EXPECT_TRUE(names.count("NoButton"));
    EXPECT_FALSE(names.count("JumpButton")) << "the play buttons behind the question are not the focus's";
    ASSERT_TRUE(PadPress("NoButton"));
    EXPECT_FALSE(ui.IsShown("ExitPopup"));
    EXPECT_EQ(GameController::SharedController()->state, Constants::GameState::kGameStateStarted);
    EXPECT_FALSE(pad().Active()) << "back in play, the pad plays";
}

}  // namespace
}  // namespace wk
