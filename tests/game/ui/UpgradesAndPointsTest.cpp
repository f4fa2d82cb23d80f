// The points pages as a player uses them: upgrades at doubling prices up to the tenth
// step, refused purchases, the rewarded video that pays only when the advert service
// says it finished, the point packs behind their waiting box, the double-points question
// whose video starts a period, and the spell shop's locks and prices.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/services/RewardedVideoService.h"
#include "game/services/StoreService.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/GetPointsUI.h"
#include "game/ui/MagicSpellButton.h"
#include "game/core/MagicSpellStock.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/ui/UpgradesUI.h"

namespace wk {
namespace {

// Fresh local services for one test, before the scene registers its handlers.
struct FreshServices {
    // The services keep their requests and outcome in static state, so they are reset both before
    // and after a test; a forced failure in one test would otherwise reach the next.
    FreshServices() {
        RewardedVideoService::Reset();
        StoreService::Reset();
    }
    ~FreshServices() {
        RewardedVideoService::Reset();
        StoreService::Reset();
    }
};

class UpgradesAndPointsTest : public ::testing::Test {
protected:
    // The order of these members matters. C++ builds them from top to bottom and destroys them in
    // reverse, so the services are reset and the manual clock is in use before the scene is built,
    // and both outlast the scene.
    FreshServices services;
    ManualClock clock;
    ScopedClock useClock{clock};
    test::SessionTestScene scene;

    // The skin's ten-minute period (the scene's fresh installation resets the length).
    void SetUp() override { PointsMultiplayerController::SetReskinDetails(10); }

    MenuUI& menu() { return *scene.handler().menuUI; }
    Popup& popup() { return *menu().popup; }
    TwoButtonPopup& question() { return *menu().twoButtonPopup; }
    std::string PopupText() { return popup().messageLabel->text(); }
    template <typename T>
    T& Page(const Ref<GameObject>& page) {
        // The page is switched on first and given one step, so callers read its texts after it has
        // had a frame. It stays open afterwards, which lets Named find its buttons.
        page->SetActive(true);
        scene.Step();
        return *page->GetComponent<T>();
    }
    UpgradesUI& upgrades() { return Page<UpgradesUI>(menu().upgradesUI); }
    GetPointsUI& points() { return Page<GetPointsUI>(menu().getPointsUI); }
    // Finds a button by object name among live objects that are active in the hierarchy, so the
    // page holding it must be open first. The first match wins.
    Button& Named(const std::string& name) {
        for (const auto& o : scene.engine.objects())
            if (o->IsAlive() && o->name() == name && o->activeInHierarchy())
                if (auto* b = o->GetComponent<Button>()) return *b;
        // A missing button is recorded as a failure, and a shared spare button is returned so that
        // the reference stays valid and the test can run on to its end.
        ADD_FAILURE() << "no active button " << name;
        static Button none;
        return none;
    }
    // Sets the balance rather than adding to it: with 150 points held, Give(100) passes -50.
    void Give(int points) { Controller::UpdateCurrency(points - Controller::GetCurrency()); }
};

// ---- Upgrades ----

struct UpgradeCase {
    const char* name;
    const char* button;
    // The getters are plain function pointers, called afresh for each check, so a row always reads
    // the current value. The step is how much one purchase adds to it.
    int (*value)();
    int step;
    int (*price)();
    int (*points)();
    // Pointers to members: a row names the label and bar it needs, and the test applies them to
    // the open page with page.*.
    Ref<Text> UpgradesUI::*priceText;
    Ref<ProgressBar> UpgradesUI::*bar;
};

const UpgradeCase kUpgrades[] = {
    {"strength", "UpgradeStrengthButton", &Controller::GetStrength, 20, &Controller::GetStrengthUpgradePrice,
     &Controller::GetStrengthPoints, &UpgradesUI::strengthUpgradeText, &UpgradesUI::strengthSlider},
    {"attack", "UpgradeAttackButton", &Controller::GetAttack, 10, &Controller::GetAttackUpgradePrice,
     &Controller::GetAttackPoints, &UpgradesUI::attackUpgradeText, &UpgradesUI::attackSlider},
    {"stamina", "UpgradeStaminaButton", &Controller::GetStamina, 2, &Controller::GetStaminaUpgradePrice,
     &Controller::GetStaminaPoints, &UpgradesUI::staminaUpgradeText, &UpgradesUI::staminaSlider},
};

TEST_F(UpgradesAndPointsTest, EachUpgradeDoublesItsPriceUntilTheTenthStepTakesTheButtonAway) {
    UpgradesUI& page = upgrades();
    for (const UpgradeCase& c : kUpgrades) {
        SCOPED_TRACE(c.name);
        Give(1'000'000);
        // The prices run 100, 200, 400 and so on to 25,600 for the ninth purchase, 51,100 in
        // total, so the million given above covers them all.
        int expectedPrice = 100;
        for (int bought = 0; bought < 9; ++bought) {
            EXPECT_EQ(c.price(), expectedPrice);
            // No scene step runs inside this loop, so the label must already show the new price
            // when the click returns.
            EXPECT_EQ((page.*c.priceText)->text(), std::to_string(expectedPrice) + "冒险点");
            const int before = c.value();
            const int balance = Controller::GetCurrency();
            Named(c.button).Click();
            EXPECT_EQ(c.value(), before + c.step);
            EXPECT_EQ(Controller::GetCurrency(), balance - expectedPrice);
            expectedPrice *= 2;
        }
        // Nine purchases, not ten, bring the points to 10, where the bar is full.
        EXPECT_EQ(c.points(), 10);
        EXPECT_FLOAT_EQ((page.*c.bar)->value(), 1.0f);
        // The label's parent is the object that gets hidden, so its own active flag is checked.
        EXPECT_FALSE((page.*c.priceText)->transform().parent()->gameObject().activeSelf());
    }
    EXPECT_FALSE(popup().IsPopupActive());
}

TEST_F(UpgradesAndPointsTest, AnUpgradeThePointsDoNotCoverIsRefusedWithItsMessageAndChangesNothing) {
    UpgradesUI& page = upgrades();
    for (const UpgradeCase& c : kUpgrades) {
        SCOPED_TRACE(c.name);
        // One point below the first price of 100, the closest balance that must still be refused.
        Give(99);
        const int before = c.value();
        Named(c.button).Click();
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(c.price(), 100);
        EXPECT_EQ(Controller::GetCurrency(), 99);
        ASSERT_TRUE(popup().IsPopupActive());
        EXPECT_EQ(PopupText(), UpgradesUI::LowCurrencyText());
        // The box is closed before the next row; left open, it would satisfy that row's check
        // without a new refusal.
        popup().OkButtonClicked();
        EXPECT_FALSE(popup().IsPopupActive());
    }
    (void)page;
}

TEST_F(UpgradesAndPointsTest, ExactlyThePriceBuysTheUpgradeAndLeavesNothing) {
    upgrades();
    // The other side of the limit: a balance equal to the price is enough. The attack of 54 is the
    // starting 44 plus one step of 10.
    Give(100);
    Named("UpgradeAttackButton").Click();
    EXPECT_EQ(Controller::GetCurrency(), 0);
    EXPECT_EQ(Controller::GetAttack(), 54);
    EXPECT_EQ(Controller::GetAttackUpgradePrice(), 200);
}

// ---- Rewarded video ----

TEST_F(UpgradesAndPointsTest, TheVideoPaysOnlyWhenTheServiceReportsItFinished) {
    points();
    Give(0);
    Named("RewardedVideoButton").Click();
    ASSERT_TRUE(question().IsPopupActive());
    EXPECT_EQ(question().messageLabel->text(), GetPointsUI::WatchQuestion());
    question().YesButtonClicked();
    ASSERT_EQ(RewardedVideoService::Requests().size(), 1u);
    EXPECT_EQ(RewardedVideoService::Requests()[0].callbackName, "CallBack");
    EXPECT_EQ(Controller::GetCurrency(), 0);  // Yes alone grants nothing

    // Runs slightly past the video's length so that the service has time to report the end. Only
    // then are the 1,000 points paid.
    scene.Run(RewardedVideoService::videoSeconds + 0.2f);
    EXPECT_EQ(Controller::GetCurrency(), 1000);
    EXPECT_EQ(PopupText(), GetPointsUI::CompletionText(1000));
    EXPECT_EQ(menu().getPointsUI->GetComponent<GetPointsUI>()->adventurePointsText->text(), "1,000");
}

TEST_F(UpgradesAndPointsTest, AFailedOrUnansweredVideoGrantsNothingAndNoMeansNoRequest) {
    points();
    Give(0);
    Named("RewardedVideoButton").Click();
    question().NoButtonClicked();
    EXPECT_TRUE(RewardedVideoService::Requests().empty());

    for (ServiceOutcome outcome : {ServiceOutcome::kFail, ServiceOutcome::kNoAnswer}) {
        // The outcome is set before the click, so it applies to the request which that click leads
        // to.
        RewardedVideoService::SetOutcome(outcome);
        Named("RewardedVideoButton").Click();
        question().YesButtonClicked();
        scene.Run(RewardedVideoService::videoSeconds + 0.5f);
        EXPECT_EQ(Controller::GetCurrency(), 0) << ServiceOutcomeName(outcome);
    }
    // Only the reported failure counts as failed; the unanswered video does not. Both still count
    // as requests, and the earlier No added none, which makes two.
    EXPECT_EQ(RewardedVideoService::FailedCount(), 1);
    EXPECT_EQ(RewardedVideoService::Requests().size(), 2u);
}

TEST_F(UpgradesAndPointsTest, DuringDoublePointsTheVideoPaysTwiceWhileThePopupStillSaysTheReward) {
    points();
    Give(0);
    // The multiplier is set after the balance is cleared. The reward of 1,000 is then paid as
    // 2,000, while the message keeps the plain amount.
    PointsMultiplayerController::SetMultiplayer(2);
    Named("RewardedVideoButton").Click();
    question().YesButtonClicked();
    // Completes the waiting video at once, so this test needs no running time.
    RewardedVideoService::FinishPending();
    EXPECT_EQ(Controller::GetCurrency(), 2000);
    EXPECT_EQ(PopupText(), GetPointsUI::CompletionText(1000));
}

// ---- Point packs ----

TEST_F(UpgradesAndPointsTest, APackWaitsBehindABoxThePlayerCannotCloseUntilTheStoreAnswers) {
    points();
    Give(0);
    Named("Pack2Button").Click();
    ASSERT_TRUE(popup().IsPopupActive());
    EXPECT_EQ(PopupText(), GetPointsUI::PleaseWaitText());
    // With its button hidden, the box can't be dismissed by the player; the store's answer has to
    // close it.
    EXPECT_FALSE(popup().button->gameObject().activeSelf());
    ASSERT_EQ(StoreService::Requests().size(), 1u);
    EXPECT_EQ(StoreService::Requests()[0].productId, "PACK_2");

    scene.Run(StoreService::purchaseSeconds + 0.2f);
    EXPECT_EQ(Controller::GetCurrency(), Controller::inApp2Points);
    EXPECT_FALSE(popup().IsPopupActive());

    StoreService::SetOutcome(ServiceOutcome::kFail);
    Named("Pack3Button").Click();
    scene.Run(StoreService::purchaseSeconds + 0.2f);
    // The failed purchase adds nothing, so the balance is still that of the first pack, yet the
    // box closes as it does after a success.
    EXPECT_EQ(Controller::GetCurrency(), Controller::inApp2Points);
    EXPECT_FALSE(popup().IsPopupActive());
}

// ---- Double points ----

TEST_F(UpgradesAndPointsTest, DoublePointsStartOnTheVideosCompletionAndEndAfterSixHundredSeconds) {
    MainPageUI& main = *menu().mainPageUI;
    Named("DoublePointsButton").Click();
    ASSERT_TRUE(question().IsPopupActive());
    EXPECT_EQ(question().messageLabel->text(), MainPageUI::DoublePointsQuestion(10));
    question().YesButtonClicked();
    ASSERT_EQ(RewardedVideoService::Requests().size(), 1u);
    // -1 is what the getter returns while no period is running.
    EXPECT_EQ(PointsMultiplayerController::GetMultiplayer(), -1);  // not before the video ends

    RewardedVideoService::FinishPending();
    EXPECT_EQ(PointsMultiplayerController::GetMultiplayer(), 2);
    EXPECT_EQ(PopupText(), MainPageUI::DoublePointsEnabledText());
    popup().OkButtonClicked();

    // SetUp made the period ten minutes, or 600 seconds. At 599 it still runs, and two more
    // seconds take it to 601, past the end; the exact 600th second is not tested.
    clock.Advance(std::chrono::seconds(599));
    EXPECT_EQ(PointsMultiplayerController::GetMultiplayer(), 2);
    clock.Advance(std::chrono::seconds(2));
    EXPECT_EQ(PointsMultiplayerController::GetMultiplayer(), -1);
    (void)main;
}

TEST_F(UpgradesAndPointsTest, TheDoublePointsButtonCountsDownARunningPeriodAndClosesWhenItEnds) {
    MainPageUI& main = *menu().mainPageUI;
    PointsMultiplayerController::SetMultiplayer(2);
    clock.Advance(std::chrono::seconds(1));
    // During a running period the same button opens the countdown box instead of asking the video
    // question.
    Named("DoublePointsButton").Click();
    EXPECT_FALSE(question().IsPopupActive());
    EXPECT_TRUE(main.shouldUpdateTime);
    scene.Step();
    EXPECT_EQ(PopupText(), "您正在获得双倍积分\n\n09:59");
    // 126 seconds have now passed in all, leaving 474, which is 07:54. The step after each advance
    // lets the page rewrite the text.
    clock.Advance(std::chrono::seconds(125));
    scene.Step();
    EXPECT_EQ(PopupText(), "您正在获得双倍积分\n\n07:54");
    // This brings the total to 726 seconds, beyond the 600 of the period, so the next step closes
    // the box and stops the updating.
    clock.Advance(std::chrono::seconds(600));
    scene.Step();
    EXPECT_FALSE(popup().IsPopupActive());
    EXPECT_FALSE(main.shouldUpdateTime);
}

// ---- Spell shop ----

TEST_F(UpgradesAndPointsTest, TheSpellShopExplainsLocksAndPricesAndSellsWithExactlyEnoughPoints) {
    // The spell buttons belong to the page behind this toggle. It has to be on, with a step run,
    // before Named can find the buy buttons.
    menu().mainPageUI->magicToggle->SetIsOn(true);
    scene.Step();
    MagicSpellButton* super = nullptr;
    MagicSpellButton* health = nullptr;
    for (MagicSpellButton* b : scene.engine.FindObjectsOfType<MagicSpellButton>()) {
        if (b->magicType == MagicType::kSuper) super = b;
        if (b->magicType == MagicType::kHealth) health = b;
    }
    ASSERT_TRUE(super && health);
    // A precondition: if the player's level already reached the unlock level, the locked texts
    // below would not be tested at all.
    ASSERT_GT(super->unlockLevel, Controller::GetLevel());
    EXPECT_TRUE(super->unlockLevelText->gameObject().activeSelf());
    EXPECT_EQ(super->unlockLevelText->text(), MagicSpellButton::LockedText(super->unlockLevel));
    Named("BuySpell_kSuper").Click();
    EXPECT_EQ(PopupText(), MagicSpellButton::LockedPurchaseText(super->unlockLevel));
    popup().OkButtonClicked();

    ASSERT_TRUE(health->IsUnlocked());
    // One point short is refused and leaves the stock at 0; below, the exact price is accepted and
    // leaves a balance of 0.
    Give(health->purchasePrice - 1);
    Named("BuySpell_kHealth").Click();
    EXPECT_EQ(PopupText(), MagicSpellButton::LowCurrencyText());
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kHealth), 0);
    popup().OkButtonClicked();

    Give(health->purchasePrice);
    Named("BuySpell_kHealth").Click();
    EXPECT_EQ(Controller::GetCurrency(), 0);
    // One purchase adds a whole bundle of purchaseCount spells, not a single one.
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kHealth), health->purchaseCount);
    EXPECT_TRUE(health->countText->gameObject().activeSelf());
    EXPECT_EQ(health->countText->text(), std::to_string(health->purchaseCount));
    EXPECT_EQ(health->priceText->text(), std::to_string(health->purchasePrice) + "冒险点");

    MagicSpellStock::Unlock(MagicType::kSuper);  // the value pack's early unlock
    // The unlock goes to the stock and not to the button, so the button is told to read its state
    // again. The lock text then goes although the player's level has not changed.
    super->UpdateUI();
    EXPECT_FALSE(super->unlockLevelText->gameObject().activeSelf());
}

}  // namespace
}  // namespace wk
