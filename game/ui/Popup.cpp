// Popup: the OK box and its yes/no form.
#include "game/ui/Popup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wk {

// The callback goes into the static slot even when it is empty, in which case OK does nothing in
// any popup until another Init sets one.
void Popup::Init(const std::string& text, PopupDelegate buttonCallback, bool showButton) {
    SetText(text);
    gameObject().SetActive(true);
    OkButtonCallback = std::move(buttonCallback);
    if (Button* b = button.get()) b->gameObject().SetActive(showButton);
}

// Leaves the OK button and the shared OK action as they were; the yes and no actions belong to
// this popup alone.
void Popup::Init(const std::string& text, std::function<void()> yesAction, std::function<void()> noAction) {
    SetText(text);
    gameObject().SetActive(true);
    YesButtonCallback = std::move(yesAction);
    NoButtonCallback = std::move(noAction);
}

void Popup::SetText(const std::string& text) {
    if (Text* label = messageLabel.get()) label->SetText(text);
}

void Popup::Hide() { gameObject().SetActive(false); }

bool Popup::IsPopupActive() const { return gameObject().activeSelf(); }

void Popup::OkButtonClicked() {
    // A copy: the action may replace the shared callback (open another popup).
    if (PopupDelegate call = OkButtonCallback) call();
}

void Popup::YesButtonClicked() {
    // The copy keeps the running function alive if the action calls Init and replaces the member.
    // Hide comes last, so the box is closed on return whatever the action did to it.
    if (auto call = YesButtonCallback) call();
    Hide();
}

void Popup::NoButtonClicked() {
    if (auto call = NoButtonCallback) call();
    Hide();
}

void Popup::OnDestroy() { OkButtonCallback = nullptr; }

}  // namespace wk
