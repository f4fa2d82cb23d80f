// GameOverUI: what each game-over button asks the reloaded scene to do.
#include "game/ui/GameOverUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"
#include "game/core/NumberFormat.h"
#include "game/session/GameController.h"
#include "game/session/SessionStats.h"
#include "game/services/AdvertRequestLog.h"

namespace wk {

namespace {

// Passes the player's choice to the restart through the static GameController::restartType. Each
// handler that leaves the panel sets that value before calling Restart, so it is in place when
// RestartPressed runs; with no shared controller the call does nothing. Showing the panel also
// fills its read-outs from the session's stats and the controller.
void Restart() {
    if (GameController* gc = GameController::SharedController()) gc->RestartPressed();
}

}  // namespace

void GameOverUI::OnEnable() {
    AdvertRequestLog::Request(AdvertKind::kWhite);
    AdvertRequestLog::Request(AdvertKind::kBox);
    ShowAchievements();
}

void GameOverUI::ShowAchievements() {
    // Either source may be null, in which case its lines show zero instead of keeping old text.
    const SessionStats* stats = SessionStats::Current();
    const GameController* gc = GameController::SharedController();
    if (Text* t = timeSurvivedText.get())
        t->SetText(Strings::Get("gameOver.TimeSurvived") + " " + MinutesSeconds(stats ? stats->survivedSeconds : 0.0f));
    if (Text* t = pointsEarnedText.get())
        t->SetText(Strings::Get("gameOver.PointsEarned") + " " + GroupedNumber(gc ? gc->collectedCurrency : 0));
    if (Text* t = killsText.get())
        t->SetText(Strings::Get("gameOver.Kills") + " " + std::to_string(stats ? stats->kills : 0));
}

void GameOverUI::OnRestartPressed() {
    PlayButtonClickSound();
    // Only a retry is counted; the other two ways out leave the count alone.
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
    // Done after the reset so that this unlock stands whatever the reset cleared. The button was
    // hidden so it cannot be pressed twice.
    Controller::SetUnlockBoss(Constants::EnemyBossType::kBossSpider);
}

}  // namespace wk
