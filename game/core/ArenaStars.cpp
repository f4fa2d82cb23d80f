/*
 * Keeps one plain integer per arena level in the preference store; the count is stored as passed
 * and reads 0 until set.
 */
#include "game/core/ArenaStars.h"

#include "engine/prefs/PreferenceStore.h"

namespace wk {

int ArenaStars::GetStars(int levelNumber) { return PreferenceStore::Current().GetInt(StarsKey(levelNumber), 0); }

void ArenaStars::SetStars(int levelNumber, int starCount) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(StarsKey(levelNumber), starCount);
    store.Flush();
}

}  // namespace wk
