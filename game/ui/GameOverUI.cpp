// GameOverUI: what each game-over button asks the reloaded scene to do.
#include "game/ui/GameOverUI.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/session/GameController.h"
#include "game/ui/AdvertRequestLog.h"

namespace wk {

namespace {

void Restart() {
    if (GameController* gc = GameController::SharedController()) gc->RestartPressed();
}

}  // namespace

void GameOverUI::OnEnable() {
    AdvertRequestLog::Request(AdvertKind::kWhite);
    AdvertRequestLog::Request(AdvertKind::kBox);
}

void GameOverUI::OnRestartPressed() {
    PlayButtonClickSound();
    Controller::UpdateRestartCount();
    GameController::restartType = Controller::isBattlesMode ? RestartType::kBattles : RestartType::kOffline;
    Restart();
}

void GameOverUI::OnShowMoreGamesPressed() {
    PlayButtonClickSound();
    GameController::restartType = RestartType::kMoreGames;
    Restart();
}

void GameOverUI::OnExitPressed() {
    PlayButtonClickSound();
    GameController::restartType = RestartType::kNone;
    Restart();
}

void GameOverUI::OnResetBossesPressed(GameObject* button) {
    PlayButtonClickSound();
    Controller::ResetAllBosses();
    if (button) button->SetActive(false);
    Controller::SetUnlockBoss(Constants::EnemyBossType::kBossSpider);
}

}  // namespace wk
