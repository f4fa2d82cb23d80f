// Chest: its words, its start-up and what it stores.
#include "game/world/Chest.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"

namespace wk {

std::string Chest::ColorWord(ChestType type) {
    switch (type) {
        case ChestType::kRed: return Strings::Get("collectibles.ChestRed");
        case ChestType::kBlue: return Strings::Get("collectibles.ChestBlue");
        case ChestType::kWood: return Strings::Get("collectibles.ChestWood");
        case ChestType::kGreen: return Strings::Get("collectibles.ChestGreen");
    }
    return {};
}

// Joins the three pieces without adding spaces, so any spacing has to be in the strings
// themselves.
std::string Chest::CollectedText(ChestType type) {
    return ColorWord(type) + Strings::Get("collectibles.ChestWord") + Strings::Get("collectibles.ChestCollected");
}

void Chest::Show() {
    gameObject().SetActive(true);
    CreateMarker();
}

// The stored check comes after Show, so a marker just created for an already stored chest is
// removed again before the chest is destroyed. The check runs even when showAtStart is false.
void Chest::Start() {
    if (showAtStart) Show();
    if (IsStored()) {
        RemoveMarker();
        Object::Destroy(&gameObject());
    }
}

// Only announces the find; unlocking is left to Store, unlike a Book, which unlocks inside
// OnPickedUp.
void Chest::OnPickedUp() { Notify(CollectedText(type)); }

void Chest::Store() { Controller::UnlockChest(type); }

bool Chest::IsStored() const { return Controller::IsChestUnlocked(type); }

}  // namespace wk
