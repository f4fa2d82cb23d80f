// Chest: a treasure chest of the open world, one of four (red, blue, wood, green); an
// ingredient of the tattoos. Chests show from the start when `showAtStart`, otherwise a
// ChestPlacer reveals one once its guards are dead. A collected chest is gone for good.
#pragma once

#include <string>

#include "game/core/GameEnums.h"
#include "game/world/QuestItem.h"

namespace wk {

class Chest : public QuestItem {
public:
    ChestType type = ChestType::kRed;
    bool showAtStart = false;

    // "Red", "Blue", "Wood", "Green"; empty for a number outside the four.
    static std::string ColorWord(ChestType type);
    // The notice at pick-up, e.g. "Wood Chest Collected!".
    static std::string CollectedText(ChestType type);

    // Switches the chest on and creates its map marker.
    void Show();

protected:
    void Start() override;
    bool Spins() const override { return false; }
    Vec3 CameraOffset() const override { return {0.0f, 4.0f, 1.0f}; }
    void OnPickedUp() override;
    void Store() override;
    bool IsStored() const override;
};

}  // namespace wk
