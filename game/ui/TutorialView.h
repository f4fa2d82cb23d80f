// TutorialView: the one-time hint panel, made from the "UI/TutorialView" template by the
// tutorial. It fills the canvas less a small margin without catching presses itself, so
// play goes on around its box; the box holds the hint and the OK button. Pressing OK runs
// the button action (the tutorial's resume), then the panel destroys itself.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/HintPanelPort.h"

namespace wk {

class Button;
class Text;

class TutorialView : public Behaviour, public HintPanelPort {
public:
    static constexpr const char* kTemplate = "UI/TutorialView";
    static constexpr float kMargin = 5.0f;
    static constexpr float kDepth = -326.0f;

    Ref<Text> tutorialText;
    Ref<Text> buttonText;
    Ref<Button> button;
    std::function<void()> onButtonAction;

    void Init(const std::string& tutorialMessage, const std::string& btnMessage) override;
    void SetOnButtonAction(std::function<void()> action) override { onButtonAction = std::move(action); }

    void OnButtonPressed();

protected:
    // Enter answers the hint as OK does, so a player on the keyboard is never held by it.
    void Update() override;

private:
    bool pressed_ = false;  // one press closes it; a second in the same frame does nothing
};

}  // namespace wk
