// GameQuit: the in-game quit confirmation behind the HUD's quit button. Showing it
// pauses an offline session (time stops); "no" resumes, "yes" reloads the scene, which
// lands on the main menu.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;

class GameQuit : public Behaviour {
public:
    Ref<GameObject> exitPopup;

    void ShowPopup();
    void HidePopup();
    void NoPressed() { HidePopup(); }
    void YesPressed();
};

}  // namespace wk
