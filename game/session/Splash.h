// Splash: the boot scene's loader. At start it frees unused assets, freezes time (the
// game scene's session controller sets it running again) and loads "GamePlayScene".
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class Splash : public Behaviour {
public:
    static constexpr const char* kGameSceneName = "GamePlayScene";
    void LoadGame();

protected:
    void Start() override;
};

}  // namespace wk
