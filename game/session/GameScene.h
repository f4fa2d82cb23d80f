// GameScene: the game scene's start-up hook for the publisher's service layer: its
// loading panel is hidden and its on-screen log switched off. The layer is outside the
// program; the requests are written to the log.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class GameScene : public Behaviour {
protected:
    void Start() override;
};

}  // namespace wk
