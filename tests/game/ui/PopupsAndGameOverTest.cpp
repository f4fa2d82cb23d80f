// The message boxes and the game-over panel's boss reset.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// These tests build message boxes and a game-over panel from bare objects, without loading a
// scene, and call the click handlers directly instead of routing a pointer. They check what each
// handler leaves behind: which action ran, whether the box still shows, and which boss is stored
// as unlocked. Each test gets its own engine and temporary preferences.
class PopupsTest : public ::testing::Test {
protected:
    test::TempPrefs prefs;
    Engine engine{5};

    // Wires the label and button by hand, as the tests load no scene that would, and hands the
    // popup back with its object switched off, so that it starts hidden.
    Popup* MakePopup(const char* name) {
        GameObject* o = engine.CreateObject(name);
        auto* p = o->AddComponent<Popup>();
        p->messageLabel = engine.CreateObject("Label", &o->transform())->AddComponent<Text>();
        p->button = engine.CreateObject("Ok", &o->transform())->AddComponent<Button>();
        o->SetActive(false);
        return p;
    }
};

TEST_F(PopupsTest, TheOkActionIsSharedAndTheLastInitWins) {
    Popup* first = MakePopup("First");
    Popup* second = MakePopup("Second");
    int a = 0, b = 0;
    first->Init(
        "一", [&] { ++a; }, true);
    second->Init(
        "二", [&] { ++b; }, true);
    // Both clicks run the second action, so b reaches 2 and a stays 0. Only the action is shared:
    // the first box keeps its own message.
    first->OkButtonClicked();
    second->OkButtonClicked();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(first->messageLabel->text(), "一");
}

TEST_F(PopupsTest, OkWithoutAnActionLeavesThePopupShowing) {
    Popup* p = MakePopup("Wait");
    p->Init("Please Wait...", PopupDelegate{}, false);
    EXPECT_FALSE(p->button->gameObject().activeSelf());
    // An empty action does not close the box, so a waiting box stays up until Hide is called.
    p->OkButtonClicked();
    EXPECT_TRUE(p->IsPopupActive());
    p->Hide();
    EXPECT_FALSE(p->IsPopupActive());
}

TEST_F(PopupsTest, YesAndNoRunTheirActionAndCloseEvenWithoutOne) {
    GameObject* o = engine.CreateObject("Ask");
    auto* ask = o->AddComponent<TwoButtonPopup>();
    int yes = 0;
    ask->Init(
        "好吗？", [&] { ++yes; }, nullptr);
    ask->YesButtonClicked();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(ask->IsPopupActive());
    ask->Init("再问", nullptr, nullptr);
    ask->NoButtonClicked();
    EXPECT_FALSE(ask->IsPopupActive());
}

TEST_F(PopupsTest, ResetBossesHidesExactlyThePassedButton) {
    GameObject* panel = engine.CreateObject("GameOver");
    auto* over = panel->AddComponent<GameOverUI>();
    GameObject* pressed = engine.CreateObject("ResetA", &panel->transform());
    GameObject* other = engine.CreateObject("ResetB", &panel->transform());
    // Starts from a boss other than the spider, so the check below can only pass if the press
    // really changed the stored value.
    Controller::SetUnlockBoss(Constants::EnemyBossType::kBossAnt);
    over->OnResetBossesPressed(pressed);
    EXPECT_FALSE(pressed->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Controller::GetUnlockBoss(), Constants::EnemyBossType::kBossSpider);
    over->OnResetBossesPressed(nullptr);  // no button: still resets, nothing to hide
}

}  // namespace
}  // namespace wk
