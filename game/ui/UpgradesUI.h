// UpgradesUI: the menu page that spends points on the animal's strength, attack and
// stamina. Each attribute shows its step as a bar of ten segments and the price of its
// next upgrade; every upgrade doubles that attribute's price, and at the tenth step its
// button goes away for good. A purchase the points do not cover is refused with a popup
// and changes nothing.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameUI;
class MenuUI;
class ProgressBar;
class Text;

class UpgradesUI : public BaseUIPanel {
public:
    // Texts (the strings table's [upgrades]).
    static const std::string& LowCurrencyText() { return Strings::Get("upgrades.LowCurrency"); }
    static const std::string& PriceSuffix() { return Strings::Get("upgrades.PriceSuffix"); }
    static constexpr int kMaxStep = 10;

    Ref<MenuUI> menuUI;
    Ref<GameUI> gameUI;
    Ref<Text> adventurePointsText;
    Ref<ProgressBar> strengthSlider;
    Ref<ProgressBar> attackSlider;
    Ref<ProgressBar> staminaSlider;
    // Each price text sits on its upgrade button: the text's parent object is the button.
    Ref<Text> attackUpgradeText;
    Ref<Text> strengthUpgradeText;
    Ref<Text> staminaUpgradeText;

    void UpdateUI();
    // Takes the price off the points when they cover it.
    bool CanPurchase(int price);

    void OnUpgradeStrengthPressed();
    void OnUpgradeAttackPressed();
    void OnUpgradeStaminaPressed();
    // True when the upgrade was bought.
    bool UpgradeStength();
    bool UpgradeAttack();
    bool UpgradeStamina();

    void ShowLowCurrencyPopup();
    void UpdateMenuUI();
    void UpdateGameUI();

    // Upgrades bought in this process (the headless report).
    static inline int upgradesBought = 0;

protected:
    void OnEnable() override;

private:
    bool Buy(int price, void (*raise)());
};

}  // namespace wk
