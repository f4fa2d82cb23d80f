// Chest: its words, its start-up and what it stores.
#include "game/world/Chest.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"

namespace wk {

std::string Chest::ColorWord(ChestType type) {
    switch (type) {
        case ChestType::kRed: return "Red";
        case ChestType::kBlue: return "Blue";
        case ChestType::kWood: return "Wood";
        case ChestType::kGreen: return "Green";
    }
    return {};
}

std::string Chest::CollectedText(ChestType type) { return ColorWord(type) + " Chest" + " Collected!"; }

void Chest::Show() {
    gameObject().SetActive(true);
    CreateMarker();
}

void Chest::Start() {
    if (showAtStart) Show();
    if (IsStored()) {
        RemoveMarker();
        Object::Destroy(&gameObject());
    }
}

void Chest::OnPickedUp() { Notify(CollectedText(type)); }

void Chest::Store() { Controller::UnlockChest(type); }

bool Chest::IsStored() const { return Controller::IsChestUnlocked(type); }

}  // namespace wk
