// GamePlayScene: assembles the game scene — the open world (WorldBuilder), the session
// controller with its references, the UI tree with the menu showing, the camera's
// components and the skin's identity. The menu is an overlay of this same scene, so
// "MenuScene" builds it too.
#pragma once

#include <cstdint>

#include "game/core/GameEnums.h"

namespace wk {

class Engine;

class GamePlayScene {
public:
    static constexpr const char* kName = "GamePlayScene";
    static constexpr const char* kMenuSceneName = "MenuScene";

    // Choices of the build that hold for every load of the scene (process-wide).
    static inline ReskinGameType skin = ReskinGameType::Mossgrove;
    static inline std::uint64_t worldSeed = 1;

    static void Build(Engine& engine);
    // Registers both scene names with the SceneManager.
    static void Register();
};

}  // namespace wk
