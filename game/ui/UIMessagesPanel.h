// UIMessagesPanel: the HUD's central message label and help label. A new message fades
// the old one out in a blink (0.01 s) and fades in over 0.5 s; pushing the text already
// shown changes nothing. The timing of when labels show and blink lives in the session
// controller's message routines.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Popup;
class Text;

class UIMessagesPanel : public Behaviour {
public:
    static constexpr float kSwapFadeOutSeconds = 0.01f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.5f;

    Ref<Text> messageText;
    Ref<Text> helpText;
    Ref<Text> adShowText;
    Ref<Text> instructionsText;
    Ref<Popup> familyAskPopup;

    void Init();
    void SetMessageText(const std::string& text);
    void ShowMessageText();
    void HideMessageText();
    void FadeOutMessageText();
    void SetHelpText(const std::string& text);
    void ShowHelpText();
    void HideHelpText();

    // The instructions line: shown and set at once.
    void UpdateQuestTitle(const std::string& title);
    // The friendship question ("Do you want to be Friends with this <species>?").
    void ShowFamilyAskPopup(std::function<void()> yesAction, std::function<void()> noAction);

    bool IsMessageShowing() const;
    bool IsHelpShowing() const;
};

}  // namespace wk
