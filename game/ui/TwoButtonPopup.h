// TwoButtonPopup: the yes/no question box. It keeps its two actions until the next Init;
// either answer runs its action (if any) and closes the box.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Text;

class TwoButtonPopup : public Behaviour {
public:
    Ref<Text> messageLabel;
    std::function<void()> YesButtonCallback;
    std::function<void()> NoButtonCallback;

    void Init(const std::string& text, std::function<void()> yesCallback, std::function<void()> noCallback);
    void YesButtonClicked();
    void NoButtonClicked();
    void Hide();
    bool IsPopupActive() const;
};

}  // namespace wk
