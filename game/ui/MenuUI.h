// MenuUI: the main menu overlay: a row of pages under a bottom page bar (main page,
// upgrades, points, crafting, map, more games, settings), the character editor and the
// game-over panel. Starting a game hides it and shows the HUD; the HUD's menu and map
// buttons bring it back over the paused world.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameObject;
class GameOverUI;
class GameUI;
class MainPageUI;
class Popup;
class SettingsUI;
class Toggle;
class TwoButtonPopup;

class MenuUI : public BaseUIPanel {
public:
    static constexpr const char* kLowCurrencyText = "Not enough Adventure\nPoints to purchase this item.";

    Ref<GameUI> gameUI;
    Ref<GameObject> menuAObj;
    Ref<GameObject> characterEditor;
    Ref<Popup> popup;
    Ref<TwoButtonPopup> twoButtonPopup;
    Ref<SettingsUI> settingsUI;
    Ref<MainPageUI> mainPageUI;
    Ref<GameObject> upgradesUI;
    Ref<GameObject> getPointsUI;
    Ref<GameOverUI> gameOverUI;
    Ref<Toggle> moreGamesToggle;
    // The 继续 button (back to the game) and the bottom page bar.
    Ref<GameObject> closeButtonObj;
    Ref<GameObject> togglesMenuObj;

    void Init();
    void UpdateUI();
    void UpdatePlayerUI();
    void UpdateSettingsUI();
    void OnGameMenuPressed();
    void OnClosePressed();
    // Back from the open page: to the main page, or to the game when the menu was opened
    // on a single page (the HUD's map button hides the page bar).
    void ClosePage();
    // True while a game runs behind the menu (a player exists and the game has not ended).
    static bool IsGameRunning();
    void PlayOfflineGame();
    void ShowPopup(const std::string& text, std::function<void()> buttonCallback, bool showButton);
    void HidePopup();
    void ShowGameOver();
};

}  // namespace wk
