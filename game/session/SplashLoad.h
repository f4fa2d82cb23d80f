// SplashLoad: sits on a button; a click loads the game scene.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class SplashLoad : public Behaviour {
protected:
    void Start() override;
};

}  // namespace wk
