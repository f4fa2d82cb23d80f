// Book: its words, start-up, reward and storing at pick-up.
#include "game/world/Book.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/world/GuardedItem.h"

namespace wk {

std::string Book::ColorWord(BookType type) {
    switch (type) {
        case BookType::kOrange: return "橙色";
        case BookType::kBlack: return "黑色";
        case BookType::kBlue: return "蓝色";
        case BookType::kGreen: return "绿色";
    }
    return {};
}

std::string Book::CollectedText(BookType type) { return ColorWord(type) + " 书籍" + "收集!"; }

void Book::Start() {
    CreateMarker();
    Invoke("CheckForAlreadyQuestCompletion", kAlreadyCollectedCheckDelay, [this] { CheckForAlreadyQuestCompletion(); });
}

void Book::CheckForAlreadyQuestCompletion() {
    if (!IsStored() || IsPickedUp()) return;
    RemoveGuards(enemies);
    RemoveMarker();
    Object::Destroy(&gameObject());
}

void Book::OnPickedUp() {
    PayReward();
    Controller::UnlockBook(type);
    Notify(Controller::AreAllMagicItemsCollected() ? kAllCollectedText : CollectedText(type));
}

bool Book::IsStored() const { return Controller::IsBookUnlocked(type); }

}  // namespace wk
