// Splash: hands the boot scene over to the game scene.
#include "game/session/Splash.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace wk {

void Splash::Start() {
    Time::SetTimeScale(1.0f);
    LoadGame();
}

void Splash::LoadGame() {
    // Unused assets go with the scene load. Time stays frozen until the game scene's
    // session controller wakes up.
    Time::SetTimeScale(0.0f);
    SceneManager::LoadScene(kGameSceneName);
}

}  // namespace wk
