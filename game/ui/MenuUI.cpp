// MenuUI: the menu overlay's operations and starting a game.
#include "game/ui/MenuUI.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/GetPointsUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UpgradesUI.h"
#include "game/world/ShowItems.h"

namespace wk {

void MenuUI::Init() {
    // The upgrades page has nothing to set up.
}

void MenuUI::UpdateUI() {
    UpdatePlayerUI();
    UpdateSettingsUI();
    if (GameObject* page = upgradesUI.get())
        if (auto* upgrades = page->GetComponent<UpgradesUI>()) upgrades->UpdateUI();
    if (GameObject* page = getPointsUI.get())
        if (auto* points = page->GetComponent<GetPointsUI>()) points->UpdateUI();
}

void MenuUI::UpdatePlayerUI() {
    if (mainPageUI) mainPageUI->UpdateUI();
    if (gameUI && gameUI->meResetBossesButton) {
        gameUI->meResetBossesButton->gameObject().SetActive(Controller::AreAllBossesDefeated() &&
                                                            Controller::AreAllSuperBossesDefeated() &&
                                                            Controller::AreAllEnemyClansDefeated());
    }
}

void MenuUI::UpdateSettingsUI() {
    if (settingsUI) settingsUI->UpdateUI();
}

void MenuUI::OnGameMenuPressed() {
    PlayButtonClickSound();
    if (menuAObj) menuAObj->SetActive(true);
    gameObject().SetActive(true);
    if (characterEditor) characterEditor->SetActive(false);
    // The menu always opens whole, on its main page, whatever page the map left open, and
    // over a running game it offers the way back to it.
    if (togglesMenuObj) togglesMenuObj->SetActive(true);
    if (MainPageUI* main = mainPageUI.get()) {
        if (Toggle* t = main->mainToggle.get(); t && !t->isOn()) t->SetIsOn(true);
        main->ShowMainUI();
    }
    if (closeButtonObj) closeButtonObj->SetActive(IsGameRunning());
}

bool MenuUI::IsGameRunning() {
    GameController* gc = GameController::SharedController();
    return gc && gc->player && gc->state != Constants::GameState::kGameStateEnded;
}

void MenuUI::ClosePage() {
    PlayButtonClickSound();
    const bool singlePage = togglesMenuObj && !togglesMenuObj->activeSelf();
    if (singlePage) {
        OnClosePressed();
        return;
    }
    if (MainPageUI* main = mainPageUI.get())
        if (Toggle* t = main->mainToggle.get(); t && !t->isOn()) t->SetIsOn(true);
}

void MenuUI::OnClosePressed() {
    PlayButtonClickSound();
    if (menuAObj) menuAObj->SetActive(false);
    if (characterEditor) characterEditor->SetActive(false);
    gameObject().SetActive(false);
    if (GameUI* hud = gameUI.get()) {
        hud->gameObject().SetActive(true);
        if (hud->inGameMiniMapCanvasObj) hud->inGameMiniMapCanvasObj->SetActive(true);
    }
    if (GameController* gc = GameController::SharedController(); gc && !gc->CanInteract()) gc->PauseGame(false);
    if (settingsUI) settingsUI->SetValues();
    if (gameUI) gameUI->UpdateUI();
}

void MenuUI::PlayOfflineGame() {
    // Menu away, HUD on.
    if (menuAObj) menuAObj->SetActive(false);
    if (characterEditor) characterEditor->SetActive(false);
    gameObject().SetActive(false);
    GameUI* hud = gameUI.get();
    if (hud) hud->gameObject().SetActive(true);

    // The running session, stored settings, HUD read-outs and the in-game map.
    if (hud) hud->OnResumePressed();
    if (settingsUI) settingsUI->SetValues();
    if (hud) hud->UpdateUI();
    if (hud && hud->inGameMiniMapCanvasObj) hud->inGameMiniMapCanvasObj->SetActive(true);

    // The world's quest items wake up.
    if (auto* items = engine().FindObjectOfType<ShowItems>()) items->Show();

    // The player of this skin and, outside the arena, the creature population; the
    // ambushes join here once they are part of the world.
    Controller::gameModeType = GameModeType::kOffline;
    if (GameController* gc = GameController::SharedController()) {
        gc->InitializePlayer();
        if (!Controller::isBattlesMode) gc->CallEnemyGenerator();
    }

    // The arena clock shows only in the arena.
    if (hud && hud->timeText) hud->timeText->gameObject().SetActive(Controller::isBattlesMode);
}

void MenuUI::ShowPopup(const std::string& text, std::function<void()> buttonCallback, bool showButton) {
    if (popup) popup->Init(text, PopupDelegate(std::move(buttonCallback)), showButton);
}

void MenuUI::HidePopup() {
    if (popup) popup->Hide();
}

void MenuUI::ShowGameOver() {
    if (gameOverUI) gameOverUI->gameObject().SetActive(true);
}

}  // namespace wk
