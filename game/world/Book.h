// Book: one of four spell books (orange, black, blue, green), an ingredient of the magics.
// It pays 2000 points and is stored the moment it is picked up; collecting the last of
// the twelve books, potions and other magic items tells the player that every magic can
// now be crafted. Its guards stand around it; once collected, the book and any guard
// still standing are removed at every later scene load.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/world/QuestItem.h"

namespace wk {

class Enemy;

class Book : public QuestItem {
public:
    static constexpr float kAlreadyCollectedCheckDelay = 0.3f;

    std::vector<Ref<Enemy>> enemies;  // guarding it
    BookType type = BookType::kOrange;

    // "橙色", "黑色", "蓝色", "绿色"; empty outside the four.
    static std::string ColorWord(BookType type);
    // e.g. "橙色 书籍收集!" (no space before the last piece).
    static std::string CollectedText(BookType type);

    void CheckForAlreadyQuestCompletion();

protected:
    void Start() override;
    void OnPickedUp() override;
    void Store() override {}  // stored at pick-up already
    bool IsStored() const override;
};

}  // namespace wk
