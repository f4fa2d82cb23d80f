// BaseUIPanel: base of the menu and HUD panels. Every button handler calls the click
// hook; it is silent (it only looks up the session controller) and stays a single place
// to give presses a sound later.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class BaseUIPanel : public Behaviour {
public:
    void PlayButtonClickSound();
};

}  // namespace wk
