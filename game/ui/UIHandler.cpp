// UIHandler: the HUD's map button.
#include "game/ui/UIHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Controller.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/MenuUI.h"

namespace wk {

// Moves the player from the HUD to the menu: the press is counted in offline mode, passed to the
// session, and then panels are switched off and on. Every reference is checked, so a missing panel
// skips only its own steps.
void UIHandler::OnMiniMapPressed() {
    if (Controller::gameModeType == GameModeType::kOffline) {
        Controller::AddMapPress();
    }
    if (GameController* gc = GameController::SharedController()) gc->MapPressed();
    PlayButtonClickSound();
    MenuUI* menu = menuUI.get();
    if (menu && menu->menuAObj) menu->menuAObj->SetActive(true);
    GameUI* hud = gameUI.get();
    if (hud) hud->gameObject().SetActive(false);
    if (menu) menu->gameObject().SetActive(true);
    if (characterEditor) characterEditor->SetActive(false);
    if (menu) menu->UpdateUI();
    // Its own flag goes off too, so showing the HUD again does not bring the map frame back.
    if (hud && hud->inGameMiniMapCanvasObj) hud->inGameMiniMapCanvasObj->SetActive(false);
    if (closeButtonObj) closeButtonObj->SetActive(true);
    if (togglesMenuObj) togglesMenuObj->SetActive(false);
    if (Toggle* t = mainPageToggle.get()) t->SetIsOn(false);
}

}  // namespace wk
