// MagicSpellStock: the spells' stock and unlocks, kept by the progress store.
#include "game/core/MagicSpellStock.h"

#include "game/core/Controller.h"

namespace wk {

// The key is the prefix with the enumerator's text appended and no separator, as in
// purchasedMagicSpellkFireball.
std::string MagicSpellStock::CountKey(MagicType type) { return std::string(kMagicSpellKey) + EnumText(type); }

std::string MagicSpellStock::UnlockKey(MagicType type) { return std::string(kMagicSpellUnlockKey) + EnumText(type); }

int MagicSpellStock::GetMagicSpellCount(MagicType type) { return Controller::GetMagicSpellCount(type); }

// count is a change to the stock, not its new total: -1 spends one spell, and PurchaseMagicSpell
// passes its bought amount through here too.
void MagicSpellStock::UpdateMagicSpellCount(MagicType type, int count) {
    Controller::UpdateMagicSpellCount(type, count);
}

void MagicSpellStock::Unlock(MagicType type) { Controller::UnlockMagicSpell(type); }

bool MagicSpellStock::IsUnlocked(MagicType type) { return Controller::IsMagicSpellUnlocked(type); }

}  // namespace wk
