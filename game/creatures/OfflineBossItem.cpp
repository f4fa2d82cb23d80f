// OfflineBossItem: the ladder's kill records.
#include "game/creatures/OfflineBossItem.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"

namespace wk {

// Builds the one key that reading and writing share, so a kill is found again only under the same
// boss and super flag; the menu item reads it whenever it is enabled.
std::string OfflineBossItem::Key(BossType bossType, bool isSuper) {
    return std::string(offlineBossItemKey) + EnumText(bossType) + "_" + (isSuper ? "True" : "False");
}

bool OfflineBossItem::IsBossKilled(BossType bossType, bool isSuper) {
    // A missing record reads as 0; any other value counts as killed.
    return PreferenceStore::Current().GetInt(Key(bossType, isSuper), 0) != 0;
}

void OfflineBossItem::KillBoss(BossType bossType, bool isSuper) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(Key(bossType, isSuper), kKilledMarker);
    store.Flush();
}

void OfflineBossItem::OnEnable() {
    if (GameObject* lock = lockObj.get()) lock->SetActive(IsBossKilled(bossType, isSuper));
}

}  // namespace wk
