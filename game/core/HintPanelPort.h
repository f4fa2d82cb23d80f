// HintPanelPort: what the tutorial asks of a hint panel it made from its template — its
// texts and what pressing its button does — without seeing the panel's widgets. The
// panel (TutorialView) implements it and lives until its button is pressed.
#pragma once

#include <functional>
#include <string>

namespace wk {

class HintPanelPort {
public:
    // Puts the texts in; a press of the button runs the button action, then closes the panel.
    virtual void Init(const std::string& tutorialMessage, const std::string& btnMessage) = 0;
    virtual void SetOnButtonAction(std::function<void()> action) = 0;

protected:
    ~HintPanelPort() = default;
};

}  // namespace wk
