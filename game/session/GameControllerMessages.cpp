// GameController: the timing of the HUD's message labels (messages, tips, achievement and
// task notices, the blinking low-energy and help labels). Delays are game time: a paused
// game (time scale 0) freezes them.
#include "game/session/GameController.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace wk {

namespace {

// A blink step only turns the label on or off, so one full on-and-off cycle takes two steps, half
// a second.
constexpr float kBlinkStep = 0.25f;
constexpr float kLowEnergyStep = 0.5f;
constexpr int kLowEnergyFlashes = 6;

}  // namespace

// Zero stands for no blink. Clearing the id after stopping keeps IsShowingLabelBlink from asking
// about a sequence that has been stopped.
void GameController::StopLabelBlink() {
    if (showLabelSequence_ != 0) StopSequence(showLabelSequence_);
    showLabelSequence_ = 0;
}

void GameController::StopHelpLabelBlink() {
    if (showHelpLabelSequence_ != 0) StopSequence(showHelpLabelSequence_);
    showHelpLabelSequence_ = 0;
}

bool GameController::IsShowingLabelBlink() const {
    return showLabelSequence_ != 0 && IsSequenceRunning(showLabelSequence_);
}

bool GameController::IsShowingHelpLabelBlink() const {
    return showHelpLabelSequence_ != 0 && IsSequenceRunning(showHelpLabelSequence_);
}

void GameController::ShowMessage(const std::string& text, float delay) {
    // A blink left running would toggle the label under the new text, and a hide timer left from
    // an earlier message would cut this one short, so both go before the text is set.
    StopLabelBlink();
    CancelInvoke("HideMessageLabel");
    if (uiController) {
        uiController->SetMessageText(text);
        uiController->ShowMessageText();
    }
    Invoke("HideMessageLabel", delay, [this] { HideMessageLabel(); });
}

void GameController::ShowTipText(const std::string& text, float delay) {
    if (uiController) {
        uiController->SetMessageText(text);
        uiController->ShowMessageText();
    }
    Invoke("HideMessageLabel", delay, [this] { HideMessageLabel(); });
}

// Also puts the arrow away with the text. An arrow that is missing or already disabled is left
// untouched.
void GameController::HideMessageLabel() {
    if (uiController) uiController->HideMessageText();
    if (Behaviour* a = arrow.get(); a && a->enabled()) {
        a->gameObject().SetActive(false);
        a->SetEnabled(false);
    }
}

// The label is lit at once, so the first step has to hide it. blinkCount counts steps, not
// flashes: with 4 the label is hidden at 0.25 s, shown at 0.5 s, hidden at 0.75 s, and at 1.0 s
// shown and hidden again in the same step.
void GameController::ShowAchNotification(const std::string& text, int blinkCount) {
    StopLabelBlink();
    achLabelShowCount = blinkCount;
    if (uiController) {
        uiController->SetMessageText(text);
        uiController->ShowMessageText();
    }
    CallLabelAgain(false);
}

void GameController::CallLabelAgain(bool show) { showLabelSequence_ = StartSequence(ShowLabel(show)); }

// Each sequence performs a single step and then starts its successor with the opposite flag.
// CallLabelAgain stores the successor's id, which is how StopLabelBlink can reach whichever step
// is pending.
Sequence GameController::ShowLabel(bool show) {
    co_await WaitSeconds{kBlinkStep};
    if (uiController) {
        if (show)
            uiController->ShowMessageText();
        else
            uiController->HideMessageText();
    }
    --achLabelShowCount;
    // A count of zero or less also ends here, after the first step, so the label is lit for one
    // step at the least.
    if (achLabelShowCount <= 0) {
        achLabelShowCount = 0;
        // With an even count the last step has just shown the label, so it must be hidden again
        // before the chain ends.
        if (uiController) uiController->HideMessageText();
        showLabelSequence_ = 0;
        co_return;
    }
    CallLabelAgain(!show);
}

// Six flashes, each half a second on with half a second off between them: shown at 0, 1, 2, 3, 4
// and 5 seconds, hidden for the last time at 5.5.
void GameController::SliderLessThan20(const std::string& text) {
    lowEnergyShowCount = kLowEnergyFlashes;
    if (uiController) uiController->SetMessageText(text);
    ShowLowEnergyLabel();
}

void GameController::ShowLowEnergyLabel() {
    if (uiController) uiController->ShowMessageText();
    Invoke("HideLowEnergyLabel", kLowEnergyStep, [this] { HideLowEnergyLabel(); });
}

void GameController::HideLowEnergyLabel() {
    // Counted on the hide, so one unit is a whole flash, unlike the blink counters, which drop on
    // every toggle.
    --lowEnergyShowCount;
    if (uiController) uiController->HideMessageText();
    if (lowEnergyShowCount > 0) Invoke("ShowLowEnergyLabel", kLowEnergyStep, [this] { ShowLowEnergyLabel(); });
}

// The same stepping as ShowAchNotification, but with the help label's own text, counter and
// sequence id, so the two blinks neither stop nor count down each other.
void GameController::ShowTaskNotification(const std::string& text, int blinkCount) {
    StopHelpLabelBlink();
    helpLabelShowCount = blinkCount;
    if (uiController) {
        uiController->SetHelpText(text);
        uiController->ShowHelpText();
    }
    CallHelpLabelAgain(false);
}

void GameController::CallHelpLabelAgain(bool show) { showHelpLabelSequence_ = StartSequence(ShowHelpLabel(show)); }

Sequence GameController::ShowHelpLabel(bool show) {
    co_await WaitSeconds{kBlinkStep};
    if (uiController) {
        if (show)
            uiController->ShowHelpText();
        else
            uiController->HideHelpText();
    }
    --helpLabelShowCount;
    if (helpLabelShowCount <= 0) {
        helpLabelShowCount = 0;
        if (uiController) uiController->HideHelpText();
        showHelpLabelSequence_ = 0;
        co_return;
    }
    CallHelpLabelAgain(!show);
}

void GameController::RemoveHelpLabel() {
    // When called directly, this drops a removal still pending under the same name, which could
    // otherwise hide a later help text.
    CancelInvoke("RemoveHelpLabel");
    if (uiController) uiController->HideHelpText();
}

}  // namespace wk
