// MagicSpellButton: the spell shop's read-outs and purchases.
#include "game/ui/MagicSpellButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/ui/MenuUI.h"

namespace wk {
namespace {

// Keeps one shop entry in step with the stored spell count and the player's level, and carries out
// its purchase. UpdateUI shows either the count or the unlock level, never both, and always the
// price. OnPurchasePressed tests the lock first and the balance second; a refusal goes through
// Tell and changes nothing, while a purchase takes the points, adds the spells and then informs
// the listeners and the menu.
void Show(const Ref<Text>& t, bool show) {
    if (Text* label = t.get()) label->gameObject().SetActive(show);
}

}  // namespace

std::string MagicSpellButton::LockedText(int level) {
    return Strings::Get("spellShop.LockedPrefix") + std::to_string(level);
}

std::string MagicSpellButton::LockedPurchaseText(int level) {
    return Strings::Get("spellShop.LockedPurchasePrefix") + std::to_string(level) +
           Strings::Get("spellShop.LockedPurchaseSuffix");
}

bool MagicSpellButton::IsUnlocked() const {
    return Controller::GetLevel() >= unlockLevel || MagicSpellStock::IsUnlocked(magicType);
}

void MagicSpellButton::OnEnable() { UpdateUI(); }

void MagicSpellButton::UpdateCount() {
    const int count = GetMagicSpellCount(magicType);
    // A count of zero is hidden rather than shown as "0".
    Show(countText, count > 0);
    if (Text* t = countText.get()) t->SetText(std::to_string(count));
}

void MagicSpellButton::UpdateUI() {
    if (IsUnlocked()) {
        Show(unlockLevelText, false);
        UpdateCount();
    } else {
        Show(unlockLevelText, true);
        if (Text* t = unlockLevelText.get()) t->SetText(LockedText(unlockLevel));
        Show(countText, false);
    }
    if (Text* t = priceText.get()) t->SetText(std::to_string(purchasePrice) + PriceSuffix());
}

void MagicSpellButton::Tell(const std::string& text) {
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    Ref<MenuUI> keep = menu;
    menu->ShowPopup(
        text,
        [keep] {
            if (MenuUI* m = keep.get()) m->HidePopup();
        },
        true);
}

bool MagicSpellButton::OnPurchasePressed() {
    PlayButtonClickSound();
    if (!IsUnlocked()) {
        Tell(LockedPurchaseText(unlockLevel));
        return false;
    }
    // A balance equal to the price is enough: with 500 points and a price of 500 the purchase goes
    // through and leaves 0.
    if (Controller::GetCurrency() < purchasePrice) {
        Tell(LowCurrencyText());
        return false;
    }
    Controller::UpdateCurrency(-purchasePrice);
    PurchaseMagicSpell(magicType, purchaseCount);
    ++spellsBought;
    UpdateCount();
    // Raised only after points and count are updated, so listeners that read them see the new
    // values.
    onPurchased.Raise(magicType);
    if (MenuUI* menu = menuUI.get()) menu->UpdateUI();
    return true;
}

}  // namespace wk
