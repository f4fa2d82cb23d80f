// UIMessagesPanel: label texts and their alpha fades.
#include "game/ui/UIMessagesPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

namespace wk {

namespace {

// The tween reads and writes the label's colour through the two lambdas. The label is also its
// target, and that tag is what lets KillTarget(label) find a running fade when a newer one takes
// over.
Tween FadeText(Text* label, float to, float seconds) {
    return Tween::Alpha([label] { return label->color; }, [label](const Vec4& c) { label->color = c; }, to, seconds)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

// An unset label is skipped, so a panel wired with only some of its labels still initialises.
void Clear(const Ref<Text>& t) {
    if (Text* label = t.get()) label->SetText("");
}

}  // namespace

void UIMessagesPanel::Init() {
    Clear(messageText);
    Clear(helpText);
    Clear(adShowText);
    Clear(instructionsText);
}

void UIMessagesPanel::SetMessageText(const std::string& text) {
    Text* label = messageText.get();
    if (!label || label->text() == text) return;
    // A newer message wins over a swap still in progress.
    Tween::KillTarget(label);
    // The new words go in only once alpha has reached 0, so they never replace the old ones in
    // full view. Until then text() still returns the old string. The text is captured by copy
    // because the caller's reference may be gone when the callback runs.
    FadeText(label, 0.0f, kSwapFadeOutSeconds).OnComplete([label, text] {
        label->SetText(text);
        FadeText(label, 1.0f, kFadeInSeconds);
    });
}

void UIMessagesPanel::ShowMessageText() {
    if (Text* label = messageText.get()) label->gameObject().SetActive(true);
}

void UIMessagesPanel::HideMessageText() {
    if (Text* label = messageText.get()) label->gameObject().SetActive(false);
}

void UIMessagesPanel::FadeOutMessageText() {
    Text* label = messageText.get();
    if (!label) return;
    Tween::KillTarget(label);
    // The object stays active for the whole half second, so IsMessageShowing remains true until
    // the fade completes.
    FadeText(label, 0.0f, kFadeOutSeconds).OnComplete([label] { label->gameObject().SetActive(false); });
}

void UIMessagesPanel::SetHelpText(const std::string& text) {
    if (Text* label = helpText.get()) label->SetText(text);
}

void UIMessagesPanel::ShowHelpText() {
    if (Text* label = helpText.get()) label->gameObject().SetActive(true);
}

void UIMessagesPanel::HideHelpText() {
    if (Text* label = helpText.get()) label->gameObject().SetActive(false);
}

void UIMessagesPanel::UpdateQuestTitle(const std::string& title) {
    if (Text* label = instructionsText.get()) {
        label->gameObject().SetActive(true);
        label->SetText(title);
    }
}

void UIMessagesPanel::ShowFamilyAskPopup(std::function<void()> yesAction, std::function<void()> noAction) {
    // Init wants a message, so the popup's own label text is handed back to it and the question
    // stays as it was laid out. With no popup set, neither action is called.
    if (Popup* p = familyAskPopup.get())
        p->Init(p->messageLabel ? p->messageLabel->text() : std::string(), std::move(yesAction), std::move(noAction));
}

bool UIMessagesPanel::IsMessageShowing() const {
    const Text* label = messageText.get();
    return label && label->gameObject().activeSelf();
}

bool UIMessagesPanel::IsHelpShowing() const {
    const Text* label = helpText.get();
    return label && label->gameObject().activeSelf();
}

}  // namespace wk
