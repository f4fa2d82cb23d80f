// Gem: one of four gems (red, blue, pink, green) hidden in the world, revealed by its
// GemPlacer once the guards are dead. Gems are shown on the crafting page and take part
// in no recipe.
#pragma once

#include <string>

#include "game/core/GameEnums.h"
#include "game/world/QuestItem.h"

namespace wk {

class Gem : public QuestItem {
public:
    GemType type = GemType::kRed;

    // "红色", "蓝色", "紫色", "绿色"; empty outside the four.
    static std::string ColorWord(GemType type);
    // e.g. "紫色 宝石 收集!".
    static std::string CollectedText(GemType type);

    void Show();

protected:
    void Start() override;
    void OnPickedUp() override;
    void Store() override;
    bool IsStored() const override;
};

}  // namespace wk
