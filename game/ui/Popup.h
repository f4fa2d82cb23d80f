// Popup: the OK message box (and a yes/no form used by the friendship question). The OK
// action is shared by every Popup: the last Init with a callback wins for all of them.
// OK does not close the box; the actions used in the game close it themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Button;
class Text;

using PopupDelegate = std::function<void()>;

class Popup : public Behaviour {
public:
    Ref<Text> messageLabel;
    Ref<Button> button;  // the single OK button
    std::function<void()> YesButtonCallback;
    std::function<void()> NoButtonCallback;
    // Shared by all popups. Cleared when a popup goes away with its scene, so an action
    // that captured the old scene's objects can never run in the next one.
    static inline PopupDelegate OkButtonCallback;

    void Init(const std::string& text, PopupDelegate buttonCallback, bool showButton);
    void Init(const std::string& text, std::function<void()> yesAction, std::function<void()> noAction);
    void SetText(const std::string& text);
    void Hide();
    bool IsPopupActive() const;

    void OkButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();

protected:
    void OnDestroy() override;
};

}  // namespace wk
