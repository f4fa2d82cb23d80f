// TwoButtonPopup: the yes/no box.
#include "game/ui/TwoButtonPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/session/GameController.h"

namespace wk {

// Either action may be empty; its button then only closes the box. Both are overwritten here, so
// no action of an earlier question remains.
void TwoButtonPopup::Init(const std::string& text, std::function<void()> yesCallback,
                          std::function<void()> noCallback) {
    if (Text* label = messageLabel.get()) label->SetText(text);
    gameObject().SetActive(true);
    YesButtonCallback = std::move(yesCallback);
    NoButtonCallback = std::move(noCallback);
}

void TwoButtonPopup::YesButtonClicked() {
    // Called through a copy, because the action may call Init on this box and replace the member
    // while it is still running.
    if (auto call = YesButtonCallback) call();
    (void)GameController::SharedController();  // the silent click hook
    Hide();
}

void TwoButtonPopup::NoButtonClicked() {
    if (auto call = NoButtonCallback) call();
    (void)GameController::SharedController();
    // Closing comes after the action, so IsPopupActive is still true while the action runs, unless
    // it hides the box itself.
    Hide();
}

void TwoButtonPopup::Hide() { gameObject().SetActive(false); }

bool TwoButtonPopup::IsPopupActive() const { return gameObject().activeSelf(); }

}  // namespace wk
