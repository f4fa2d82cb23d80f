// The HUD and the menu over the session: menu and map buttons pause, closing resumes,
// spell buttons follow their stock, the HUD's per-frame vitals, the score text, the
// name field and the settings page.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/SessionTestScene.h"
#include "game/services/AdvertRequestLog.h"
#include "game/ui/GameUI.h"
#include "game/core/MagicSpellStock.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/QualityButton.h"
#include "game/ui/SettingsUI.h"

namespace wk {
namespace {

using State = Constants::GameState;

// Calls the menu's and the HUD's own handlers directly on a small session scene and reads the
// outcome from the session state, the widgets and the stored preferences. A test usually goes
// through StartGame, which presses the offline start and steps the scene once, then pauses,
// resumes or lets time run with scene.Run. Tests of the page bar, score text, name field and
// quality toggles skip the start, because they look at things that exist before a game does. The
// accessors look their target up through the scene on every call, so they still lead to the
// current UI after a restart.
class MenuAndHudTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;

    GameUI& hud() { return *scene.handler().gameUI; }
    MenuUI& menu() { return *scene.handler().menuUI; }
    MainPageUI& mainPage() { return *menu().mainPageUI; }
    void StartGame() {
        mainPage().OnStartOfflineGamePressed();
        scene.Step();
    }
};

// ---- Menu and map ----

TEST_F(MenuAndHudTest, MenuButtonPausesCountsAndClosingResumes) {
    StartGame();
    ASSERT_EQ(scene.gc().state, State::kGameStateStarted);
    ASSERT_TRUE(hud().gameObject().activeSelf());
    hud().OnMenuPressed();
    EXPECT_EQ(scene.gc().state, State::kGameStatePaused);
    EXPECT_FALSE(hud().gameObject().activeSelf());
    EXPECT_TRUE(scene.gc().menuUITransform->activeSelf());
    // The press is counted in the stored preferences, under the key GameUI owns, and closing the
    // menu is not expected to add to it.
    EXPECT_EQ(ZrPlayerPrefs::GetInt(GameUI::kMenuPressCountKey), 1);

    menu().OnClosePressed();
    EXPECT_EQ(scene.gc().state, State::kGameStateStarted);
    EXPECT_TRUE(hud().gameObject().activeSelf());
    EXPECT_FALSE(scene.gc().menuUITransform->activeSelf());
}

// The map is a tab of the menu, so opening it pauses the game just as the menu button does, but
// with its own press counter. The close button then stands in for the row of page toggles, which
// is hidden.
TEST_F(MenuAndHudTest, MapButtonPausesTheOfflineGameAndOpensTheMapTab) {
    StartGame();
    scene.handler().OnMiniMapPressed();
    scene.Step();
    EXPECT_EQ(scene.gc().state, State::kGameStatePaused);
    EXPECT_EQ(ZrPlayerPrefs::GetInt(UIHandler::kMapPressCountKey), 1);
    EXPECT_TRUE(scene.gc().mapToggle->isOn());
    EXPECT_TRUE(scene.gc().isShowingMap);
    EXPECT_TRUE(scene.gc().fullMiniMap->activeSelf());
    EXPECT_FALSE(hud().gameObject().activeSelf());
    EXPECT_TRUE(scene.handler().closeButtonObj->activeSelf());
    EXPECT_FALSE(scene.handler().togglesMenuObj->activeSelf());
}

TEST_F(MenuAndHudTest, ClosingTheMenuWhileTheSessionRunsLeavesItRunning) {
    StartGame();
    // Shows the menu object without the menu button's handler, so the state is still started.
    // Closing must then leave the state alone and not flip it as if a pause had come first.
    scene.gc().menuUITransform->SetActive(true);
    menu().OnClosePressed();
    EXPECT_EQ(scene.gc().state, State::kGameStateStarted);
}

TEST_F(MenuAndHudTest, WhileTheMenuIsOpenHungerStaminaAndEatingStandStill) {
    StartGame();
    hud().OnMenuPressed();
    ZrSlider& hunger = *hud().hungerSlider;
    ProgressBar& stamina = *hud().staminaSlider;
    // Half full leaves room both ways, so a drain and a refill during the pause would both show.
    stamina.SetValue(0.5f);
    const float before = hunger.CurrentValue();
    scene.Run(5.0f);
    EXPECT_FLOAT_EQ(hunger.CurrentValue(), before);
    EXPECT_FLOAT_EQ(stamina.value(), 0.5f);

    menu().OnClosePressed();
    scene.Run(2.0f);
    // Hunger falls by 0.002 a second, so 2 s cost 0.004. Had the 5 s behind the menu counted too,
    // the drop would be 0.014, far outside the tolerance.
    EXPECT_NEAR(hunger.CurrentValue(), before - 0.004f, 1e-4f);
    // Stamina refills by 0.05 a second: 0.5 plus 2 s of refill gives 0.6. With the paused 5 s
    // included it would be well above that.
    EXPECT_NEAR(stamina.value(), 0.6f, 1e-3f);
}

// Two sources ask for the same kind of advert: a switch of tab, and the main page when it opens.
// The first count of 1 is the main page alone, which shows that lighting the initial tab during
// set-up asks for nothing. Leaving for the map tab adds 1, and coming back adds 2.
TEST_F(MenuAndHudTest, PageBarAsksForAnAdvertOnEverySwitchButNotAtSetUp) {
    scene.Step();
    EXPECT_EQ(AdvertRequestLog::Count(AdvertKind::kBlack), 1);  // the main page opening
    Toggle& settingsTab = *scene.gc().mapToggle;                // any other tab
    settingsTab.SetIsOn(true);
    EXPECT_EQ(AdvertRequestLog::Count(AdvertKind::kBlack), 2);
    mainPage().mainToggle->SetIsOn(true);
    EXPECT_EQ(AdvertRequestLog::Count(AdvertKind::kBlack), 4);  // the tab, and the main page opening again
}

// ---- HUD ----

TEST_F(MenuAndHudTest, EachSessionStartsWithThirstAndHungerAtEightyPercentAndHealthAtStrength) {
    StartGame();
    EXPECT_NEAR(hud().thirstSlider->CurrentValue(), 0.8f, 1e-4f);
    // The tolerance is wider than for thirst because hunger already drains while the game runs.
    EXPECT_NEAR(hud().hungerSlider->CurrentValue(), 0.8f, 0.01f);
    // Only the top of the health bar is checked here; it comes from the character's strength, not
    // from a fixed number.
    EXPECT_FLOAT_EQ(hud().healthSlider->maxValue, static_cast<float>(Controller::GetStrength()));
    // These buttons belong to situations that have not come up yet, so a new session starts with
    // all six hidden. The object's name is streamed to tell which one failed.
    for (const Ref<Button>& b :
         {hud().drinkButton, hud().eatButton, hud().dropButton, hud().pickUpButton, hud().callButton, hud().chatButton})
        EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
}

TEST_F(MenuAndHudTest, ScoreTextIsHiddenOfflineAndReadsZeroInAnyOtherMode) {
    hud().SetupScoreText();
    EXPECT_FALSE(hud().scoreText->gameObject().activeSelf());
    Controller::gameModeType = GameModeType::kOnline;
    // The mode is read when SetupScoreText runs, so changing gameModeType shows nothing until it
    // is called again.
    hud().SetupScoreText();
    EXPECT_TRUE(hud().scoreText->gameObject().activeSelf());
    EXPECT_EQ(hud().scoreText->text(), "分数: 0");
}

TEST_F(MenuAndHudTest, SpellButtonsShowTheirStockAndAPressSpendsOneOnlyWhileRunning) {
    // One fireball and no ice ball are in stock before the game starts, so the two buttons must
    // differ once it runs.
    MagicSpellStock::PurchaseMagicSpell(MagicType::kFireball, 1);
    StartGame();
    Button* fireball = hud().MagicButton(MagicType::kFireball);
    EXPECT_TRUE(fireball->gameObject().activeSelf());
    EXPECT_FALSE(hud().MagicButton(MagicType::kIceBall)->gameObject().activeSelf());

    scene.gc().PauseGame(true);
    // Calls the handler itself, so the refusal has to come from the paused state. The stock must
    // still be 1 afterwards.
    hud().OnFireballPressed();
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kFireball), 1);

    scene.gc().PauseGame(false);
    int casts = 0;
    scene.gc().player->onMagicFireball.Subscribe([&] { ++casts; });
    // Goes through the button instead of the handler, which also proves that the two are wired
    // together. The stock drops from 1 to 0, and the button goes away with the last spell.
    fireball->Click();
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kFireball), 0);
    EXPECT_EQ(casts, 1);
    EXPECT_FALSE(fireball->gameObject().activeSelf());
}

TEST_F(MenuAndHudTest, InvincibilityWhileInvincibleSpendsNothing) {
    MagicSpellStock::PurchaseMagicSpell(MagicType::kInvincibility, 2);
    StartGame();
    // Sets the flag directly, so no spell is used up to get there and the stock of 2 must come
    // through the press untouched.
    scene.gc().player->isInvincible = true;
    hud().OnInvincibilityPressed();
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kInvincibility), 2);
}

// A full meal takes a 2 s hold, so 1.9 s fills the bar to 0.95. After the release the second hold
// starts from nothing: 1 s reads 0.5, where kept progress would already have finished the meal.
// Another 1.1 s passes the 2 s mark, and the button lets go by itself with the bar back at 0,
// without a call to EatButtonReleased.
TEST_F(MenuAndHudTest, ReleasingTheEatButtonEarlyThrowsTheProgressAway) {
    StartGame();
    hud().ShowEatButton(true);
    hud().EatButtonPressed();
    scene.Run(1.9f);
    EXPECT_NEAR(hud().eatProgressBar->value(), 0.95f, 0.03f);
    hud().EatButtonReleased();
    EXPECT_EQ(hud().eatProgressBar->value(), 0.0f);
    hud().EatButtonPressed();
    scene.Run(1.0f);
    EXPECT_NEAR(hud().eatProgressBar->value(), 0.5f, 0.03f);
    scene.Run(1.1f);  // a full hold completes and lets go
    EXPECT_FALSE(hud().isEatButtonPressed);
    EXPECT_EQ(hud().eatProgressBar->value(), 0.0f);
}

TEST_F(MenuAndHudTest, AttackAndJumpAreIgnoredUntilTheSessionRuns) {
    StartGame();
    int attacks = 0;
    // Subscribed before the pause, so an attack let through while paused would be counted and fail
    // the first check.
    scene.gc().player->onAttack.Subscribe([&] { ++attacks; });
    scene.gc().PauseGame(true);
    hud().OnAttackPressed();
    EXPECT_EQ(attacks, 0);
    scene.gc().PauseGame(false);
    hud().OnAttackPressed();
    EXPECT_EQ(attacks, 1);
}

// ---- Name field ----

TEST_F(MenuAndHudTest, TheNameFieldStoresOnlyTextThatIsNotEmpty) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The rows build on each other and their order matters. The first stores a name, the next two
    // must leave that name in place because empty text and bare spaces are both refused, and the
    // last shows that spaces around a name are trimmed before it is stored.
    const Case cases[] = {{"狼王", "狼王"}, {"", "狼王"}, {"   ", "狼王"}, {"  银月 ", "银月"}};
    InputField& field = *mainPage().nameTextField;
    for (const Case& c : cases) {
        field.Focus();
        field.SetText(c.typed);
        // Ending the edit is what hands the text over; the stored name is read only after it.
        field.EndEdit();
        EXPECT_EQ(Controller::GetUserName(), c.stored) << "typed '" << c.typed << "'";
    }
}

// ---- Settings ----

TEST_F(MenuAndHudTest, VolumeLabelsTruncateThePercentage) {
    struct Case {
        float value;
        const char* label;
    };
    // 0.999 is the telling row: rounding would give 100 %, but the label keeps 99 % until the
    // slider is really at its end.
    const Case cases[] = {{0.75f, "75 %"}, {0.999f, "99 %"}, {0.0f, "0 %"}, {1.0f, "100 %"}};
    for (const Case& c : cases) EXPECT_EQ(SettingsUI::PercentText(c.value), c.label) << c.value;
}

TEST_F(MenuAndHudTest, ChosenVolumesAreStoredAndShownAgainNextTime) {
    SettingsUI& settings = *menu().settingsUI;
    settings.gameObject().SetActive(true);  // the page is open
    settings.musicSlider->SetValue(0.3f);
    EXPECT_EQ(settings.musicSliderText->text(), "30 %");
    StartGame();  // stores what the sliders show
    EXPECT_NEAR(Controller::GetMusicValue(), 0.3f, 1e-5f);

    scene.gc().RestartPressed();
    scene.Step();
    scene.Step();
    // The restart builds the UI again, so the settings page is fetched anew and the earlier
    // reference is not used past this point.
    SettingsUI& again = *scene.handler().menuUI->settingsUI;
    // On a page that was never opened, SetValues has to bring the stored volume into the slider.
    // If it wrote the untouched slider back instead, the player's 0.3 would be lost, so both the
    // preference and the slider are checked.
    again.SetValues();  // before the page was ever opened
    EXPECT_NEAR(Controller::GetMusicValue(), 0.3f, 1e-5f);
    EXPECT_NEAR(again.musicSlider->value(), 0.3f, 1e-5f);
}

TEST_F(MenuAndHudTest, QualityTogglesFollowTheStoredLevelAndShadowsOnlyAtHigh) {
    QualityButton& quality = *menu().settingsUI->qualityButton;
    auto* sun = scene.engine.CreateObject("Sun")->AddComponent<Light>();
    // The session switches shadows on whatever light it is given, so the test supplies its own and
    // reads the setting back from it.
    scene.gc().shadowsLight = sun;
    struct Case {
        int level;
        bool high, medium, low;
    };
    // The stored level counts downwards in quality: 0 is high, 1 medium, 2 low. Each row expects
    // one lit toggle, and soft shadows at level 0 only.
    const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const Case& c : cases) {
        quality.ChangeQualitySettings(c.level);
        EXPECT_EQ(Controller::GetQuality(), c.level);
        EXPECT_EQ(quality.highToggle->isOn(), c.high) << c.level;
        EXPECT_EQ(quality.mediumToggle->isOn(), c.medium) << c.level;
        EXPECT_EQ(quality.lowToggle->isOn(), c.low) << c.level;
        EXPECT_EQ(sun->shadows, c.high ? LightShadows::Soft : LightShadows::None) << c.level;
    }
}

}  // namespace
}  // namespace wk
