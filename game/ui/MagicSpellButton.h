// MagicSpellButton: one spell in the crafting page's spell shop. It shows the spell's
// price and, once the player's level reaches its unlock level (or a purchase unlocked it
// early), how many the player holds; before that it shows the level it unlocks at. A
// press buys `purchaseCount` spells for `purchasePrice` points, or explains in a popup
// why it cannot.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/core/GameEnums.h"
#include "game/ui/BaseUIPanel.h"
#include "game/core/MagicSpellStock.h"

namespace wk {

class MenuUI;
class Text;

class MagicSpellButton : public BaseUIPanel {
public:
    static constexpr const char* magicSpellKey = MagicSpellStock::kMagicSpellKey;
    static constexpr const char* magicSpellUnlockKey = MagicSpellStock::kMagicSpellUnlockKey;
    static const std::string& PriceSuffix() { return Strings::Get("spellShop.PriceSuffix"); }
    static const std::string& LowCurrencyText() { return Strings::Get("spellShop.LowCurrency"); }

    Ref<MenuUI> menuUI;  // its popup explains a refused purchase
    MagicType magicType = MagicType::kFireball;
    Ref<Text> priceText;
    Ref<Text> countText;
    Ref<Text> unlockLevelText;
    int unlockLevel = 0;
    int purchasePrice = 0;  // points
    int purchaseCount = 1;
    // Raised after a purchase, so the crafting screen can refresh itself.
    Event<MagicType> onPurchased;

    static int GetMagicSpellCount(MagicType type) { return MagicSpellStock::GetMagicSpellCount(type); }
    static void UpdateMagicSpellCount(MagicType type, int count) {
        MagicSpellStock::UpdateMagicSpellCount(type, count);
    }
    static void PurchaseMagicSpell(MagicType type, int count) { MagicSpellStock::PurchaseMagicSpell(type, count); }
    static void Unlock(MagicType type) { MagicSpellStock::Unlock(type); }

    bool IsUnlocked() const;
    void UpdateCount();
    void UpdateUI();
    // True when the spells were bought.
    bool OnPurchasePressed();

    static std::string LockedText(int level);
    static std::string LockedPurchaseText(int level);

    // Spells bought in this process (the headless report).
    static inline int spellsBought = 0;

protected:
    void OnEnable() override;

private:
    void Tell(const std::string& text);
};

}  // namespace wk
