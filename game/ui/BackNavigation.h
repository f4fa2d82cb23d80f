// BackNavigation: what the back key (Esc on a keyboard, Back on a phone, B on a gamepad)
// does in the game scene. One step back each press, never a quit by accident:
//   - a key that went to a text field only ends the edit (the field sees to that);
//   - the top open popup closes (as its "no" would; a popup without buttons waits);
//   - in the menu: the character editor closes, a page goes back to the main page, a
//     submenu to the first level of buttons; on the main page the menu goes back to a
//     running game, or asks 确定要退出吗？ when there is none (yes quits the application);
//   - in play: the quit question opens (确定要退出吗？); only its yes leaves the game.
// The game-over panel is answered by its own buttons.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class UIHandler;

class BackNavigation : public Behaviour {
public:
    Ref<UIHandler> uiHandler;

    // One step back, as described above. True when something changed.
    bool Back();

protected:
    void Update() override;

private:
    bool ClosePopup();
    bool BackInMenu();
};

}  // namespace wk
