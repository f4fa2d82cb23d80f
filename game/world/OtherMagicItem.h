// OtherMagicItem: the claw, the seeds, the cauldron and the feather — one ingredient of
// each magic besides a book and a potion. It pays 2000 points at pick-up and is stored
// when its 2 s show ends; if it was the last of the twelve magic ingredients, the player
// hears then that every magic can be crafted. Guards and later loads as for books.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/world/QuestItem.h"

namespace wk {

class Enemy;

class OtherMagicItem : public QuestItem {
public:
    static constexpr float kAlreadyCollectedCheckDelay = 0.3f;

    std::vector<Ref<Enemy>> guardingEnemies;
    OtherMagicItemType type = OtherMagicItemType::kClawRed;

    void CheckForAlreadyQuestCompletion();

protected:
    void Start() override;
    void OnPickedUp() override { PayReward(); }
    void Store() override;
    void OnStored() override;
    bool IsStored() const override;
};

}  // namespace wk
