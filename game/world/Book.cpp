// Book: its words, start-up, reward and storing at pick-up.
#include "game/world/Book.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"
#include "game/world/GuardedItem.h"

namespace wk {

std::string Book::ColorWord(BookType type) {
    switch (type) {
        case BookType::kOrange: return Strings::Get("collectibles.BookOrange");
        case BookType::kBlack: return Strings::Get("collectibles.BookBlack");
        case BookType::kBlue: return Strings::Get("collectibles.BookBlue");
        case BookType::kGreen: return Strings::Get("collectibles.BookGreen");
    }
    return {};
}

std::string Book::CollectedText(BookType type) {
    return ColorWord(type) + Strings::Get("collectibles.BookWord") + Strings::Get("collectibles.BookCollected");
}

// The check runs a short time after the start, so an already stored book shows its marker until
// then.
void Book::Start() {
    CreateMarker();
    Invoke("CheckForAlreadyQuestCompletion", kAlreadyCollectedCheckDelay, [this] { CheckForAlreadyQuestCompletion(); });
}

// Picking up a book stores it at once, so being stored isn't enough to remove it here. The
// IsPickedUp test leaves a book collected before the check fires to its normal pick-up course.
void Book::CheckForAlreadyQuestCompletion() {
    if (!IsStored() || IsPickedUp()) return;
    RemoveGuards(enemies);
    RemoveMarker();
    Object::Destroy(&gameObject());
}

// The unlock must come before the AreAllMagicItemsCollected test, or the last missing item
// wouldn't count itself and the player would get the ordinary text.
void Book::OnPickedUp() {
    PayReward();
    Controller::UnlockBook(type);
    Notify(Controller::AreAllMagicItemsCollected() ? AllCollectedText() : CollectedText(type));
}

bool Book::IsStored() const { return Controller::IsBookUnlocked(type); }

}  // namespace wk
