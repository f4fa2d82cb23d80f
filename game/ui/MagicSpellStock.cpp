// MagicSpellStock: plain stored integers per spell.
#include "game/ui/MagicSpellStock.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PreferenceStore.h"

namespace wk {

// Keeps a count and an unlock marker for each spell in the preference store, under a key made of a
// fixed prefix and the spell's enum text. Changing a prefix or an enum text would therefore orphan
// saved values. Each write is flushed at once.
std::string MagicSpellStock::CountKey(MagicType type) { return std::string(kMagicSpellKey) + EnumText(type); }

std::string MagicSpellStock::UnlockKey(MagicType type) { return std::string(kMagicSpellUnlockKey) + EnumText(type); }

int MagicSpellStock::GetMagicSpellCount(MagicType type) {
    // A spell with no entry, or with a negative one, counts as 0.
    return std::max(0, PreferenceStore::Current().GetInt(CountKey(type), 0));
}

void MagicSpellStock::UpdateMagicSpellCount(MagicType type, int count) {
    // The count argument is a change, not a new total. The sum is made in 64 bits so it cannot
    // overflow before clamping: 3 held and -5 gives -2, stored as 0.
    const long long next = static_cast<long long>(GetMagicSpellCount(type)) + count;
    const int clamped = static_cast<int>(std::clamp<long long>(next, 0, std::numeric_limits<int>::max()));
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(CountKey(type), clamped);
    store.Flush();
}

void MagicSpellStock::Unlock(MagicType type) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(UnlockKey(type), kUnlockMarker);
    store.Flush();
}

bool MagicSpellStock::IsUnlocked(MagicType type) { return PreferenceStore::Current().GetInt(UnlockKey(type), 0) != 0; }

}  // namespace wk
