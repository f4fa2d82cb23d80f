// GameQuit: the quit confirmation's three operations.
#include "game/session/GameQuit.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Controller.h"
#include "game/session/GameController.h"
#include "game/services/AdvertRequestLog.h"

namespace wk {

void GameQuit::ShowPopup() {
    AdvertRequestLog::Request(AdvertKind::kWhite);
    if (exitPopup) exitPopup->SetActive(true);
    // Online the world keeps running behind the question.
    if (Controller::gameModeType == GameModeType::kOffline) {
        // The session may be absent, so only the state change depends on it; time stops either
        // way.
        if (GameController* gc = GameController::SharedController()) gc->state = Constants::GameState::kGameStatePaused;
        Time::SetTimeScale(0.0f);
    }
}

// Does not look at the game mode: the state and the time scale are set to running whichever way
// the question was opened.
void GameQuit::HidePopup() {
    if (exitPopup) exitPopup->SetActive(false);
    if (GameController* gc = GameController::SharedController()) gc->state = Constants::GameState::kGameStateStarted;
    Time::SetTimeScale(1.0f);
}

void GameQuit::YesPressed() {
    if (GameController* gc = GameController::SharedController()) gc->state = Constants::GameState::kGameStateStarted;
    // Undoes the offline pause before the reload is asked for, so the zero time scale is not
    // carried into it.
    Time::SetTimeScale(1.0f);
    SceneManager::ReloadActiveScene();
}

}  // namespace wk
