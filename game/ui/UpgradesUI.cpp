// UpgradesUI: the upgrades page's read-outs and purchases.
#include "game/ui/UpgradesUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/MenuUI.h"
#include "game/core/NumberFormat.h"

namespace wk {
namespace {

// Both operands are cast before dividing: step 3 gives 0.3, where integer division would give 0
// for each step below 10.
void ShowStep(const Ref<ProgressBar>& bar, int step) {
    if (ProgressBar* b = bar.get()) b->SetValue(static_cast<float>(step) / static_cast<float>(UpgradesUI::kMaxStep));
}

void ShowPrice(const Ref<Text>& label, int price, bool atTop) {
    Text* t = label.get();
    if (!t) return;
    t->SetText(std::to_string(price) + UpgradesUI::PriceSuffix());
    // A full bar takes the button away; nothing brings it back.
    if (atTop)
        if (Transform* button = t->transform().parent()) button->gameObject().SetActive(false);
}

}  // namespace

void UpgradesUI::OnEnable() { UpdateUI(); }

// Everything is read afresh from Controller, so the page can be redrawn at any time: OnEnable does
// it when the page shows, Buy after a purchase.
void UpgradesUI::UpdateUI() {
    if (Text* t = adventurePointsText.get()) t->SetText(GroupedNumber(Controller::GetCurrency()));
    const int attack = Controller::GetAttackPoints();
    const int strength = Controller::GetStrengthPoints();
    const int stamina = Controller::GetStaminaPoints();
    ShowStep(attackSlider, attack);
    ShowStep(strengthSlider, strength);
    ShowStep(staminaSlider, stamina);
    ShowPrice(strengthUpgradeText, Controller::GetStrengthUpgradePrice(), strength >= kMaxStep);
    ShowPrice(attackUpgradeText, Controller::GetAttackUpgradePrice(), attack >= kMaxStep);
    ShowPrice(staminaUpgradeText, Controller::GetStaminaUpgradePrice(), stamina >= kMaxStep);
    // The damage value is refreshed with the page, so a bought upgrade reaches the animal in play.
    // Without a session controller or a player this step is skipped.
    if (GameController* gc = GameController::SharedController())
        if (ZrPlayer* p = gc->player.get()) p->UpdateDamageValue();
}

// Despite its name this also pays, so call it once per purchase and not as a mere test. A price
// equal to the balance is accepted: 200 points against a price of 200 leaves 0.
bool UpgradesUI::CanPurchase(int price) {
    if (Controller::GetCurrency() < price) return false;
    Controller::UpdateCurrency(-price);
    return true;
}

// The shared path of the three upgrades. The caller reads the price before the call, so the player
// pays for the step now on show and not for the doubled price that follows. Payment comes before
// raise, and a refusal returns before any attribute or the counter changes.
bool UpgradesUI::Buy(int price, void (*raise)()) {
    if (!CanPurchase(price)) {
        ShowLowCurrencyPopup();
        return false;
    }
    raise();
    ++upgradesBought;
    UpdateMenuUI();
    UpdateUI();  // also when the page is not under a menu
    return true;
}

bool UpgradesUI::UpgradeStength() { return Buy(Controller::GetStrengthUpgradePrice(), &Controller::UpdateStrength); }
bool UpgradesUI::UpgradeAttack() { return Buy(Controller::GetAttackUpgradePrice(), &Controller::UpdateAttack); }
bool UpgradesUI::UpgradeStamina() { return Buy(Controller::GetStaminaUpgradePrice(), &Controller::UpdateStamina); }

// The click sounds after the attempt whether the upgrade was bought or refused, so the result is
// not used here.
void UpgradesUI::OnUpgradeStrengthPressed() {
    UpgradeStength();
    PlayButtonClickSound();
}

void UpgradesUI::OnUpgradeAttackPressed() {
    UpgradeAttack();
    PlayButtonClickSound();
}

void UpgradesUI::OnUpgradeStaminaPressed() {
    UpgradeStamina();
    PlayButtonClickSound();
}

void UpgradesUI::ShowLowCurrencyPopup() {
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    // The popup's button may be pressed much later, so the callback keeps a Ref and tests it again
    // then instead of holding the raw pointer.
    Ref<MenuUI> keep = menu;
    menu->ShowPopup(
        LowCurrencyText(),
        [keep] {
            if (MenuUI* m = keep.get()) m->HidePopup();
        },
        true);
}

void UpgradesUI::UpdateMenuUI() {
    if (MenuUI* m = menuUI.get()) m->UpdateUI();
}

void UpgradesUI::UpdateGameUI() {
    if (GameUI* g = gameUI.get()) g->UpdateUI();
}

}  // namespace wk
