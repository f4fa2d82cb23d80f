// SplashLoad: the button that loads the game scene.
#include "game/session/SplashLoad.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/session/Splash.h"

namespace wk {

void SplashLoad::Start() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Log::Warning("SplashLoad: put it on an object with a Button; nothing to click here");
        return;
    }
    Listen(button->onClick, [] { SceneManager::LoadScene(Splash::kGameSceneName); });
}

}  // namespace wk
