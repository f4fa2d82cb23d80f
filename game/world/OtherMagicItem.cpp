// OtherMagicItem: start-up, reward and storing after the show.
#include "game/world/OtherMagicItem.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/world/GuardedItem.h"

namespace wk {

// Creates the marker at once but delays the check for an item stored earlier, which then removes
// guards, marker and object together.
void OtherMagicItem::Start() {
    CreateMarker();
    Invoke("CheckForAlreadyQuestCompletion", kAlreadyCollectedCheckDelay, [this] { CheckForAlreadyQuestCompletion(); });
}

void OtherMagicItem::CheckForAlreadyQuestCompletion() {
    // Being stored is not enough: an item already picked up is left alone here.
    if (!IsStored() || IsPickedUp()) return;
    RemoveGuards(guardingEnemies);
    RemoveMarker();
    Object::Destroy(&gameObject());
}

void OtherMagicItem::Store() { Controller::UnlockOtherMagicItem(type); }

void OtherMagicItem::OnStored() {
    if (Controller::AreAllMagicItemsCollected()) Notify(AllCollectedText());
}

bool OtherMagicItem::IsStored() const { return Controller::IsOtherMagicItemUnlocked(type); }

}  // namespace wk
