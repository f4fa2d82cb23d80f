// MagicSpellStock: the stored stock of each magic spell and its early-unlock flag. Plain
// integers in the preference store (not encoded): "purchasedMagicSpell" and
// "magicSpellUnlock" followed by the spell's name (kFireball, ...). A stock never goes
// below 0; every change is flushed at once. The progress store (Controller) keeps them;
// this is the spell code's name for them.
#pragma once

#include <string>

#include "game/core/GameEnums.h"

namespace wk {

class MagicSpellStock {
public:
    MagicSpellStock() = delete;

    static constexpr const char* kMagicSpellKey = "purchasedMagicSpell";
    static constexpr const char* kMagicSpellUnlockKey = "magicSpellUnlock";
    static constexpr int kUnlockMarker = 1212;

    static int GetMagicSpellCount(MagicType type);
    // Adds count (may be negative); the stock is clamped at 0.
    static void UpdateMagicSpellCount(MagicType type, int count);
    static void PurchaseMagicSpell(MagicType type, int count) { UpdateMagicSpellCount(type, count); }
    static void Unlock(MagicType type);
    static bool IsUnlocked(MagicType type);

    static std::string CountKey(MagicType type);
    static std::string UnlockKey(MagicType type);
};

}  // namespace wk
