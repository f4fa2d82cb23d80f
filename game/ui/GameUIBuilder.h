// GameUIBuilder: builds the game scene's whole UI tree — canvas, HUD (vital bars, points
// and level, joystick, action and spell buttons, message labels), the quit confirmation,
// the menu with its pages and page bar, popups, the game-over panel and the screen
// fader — laid out for a phone held landscape at 1280×720 reference units, with rounded
// buttons and procedural icons. It wires every panel's widget references and button
// handlers, and the session controller's UI references when one is given.
//
// Call it while building the scene (inside the scene's spawn batch), so that every
// component sees its references at creation.
#pragma once

#include <vector>

namespace wk {

class Canvas;
class Engine;
class FadeInFadeOut;
class GameController;
class GameObject;
class GameOverUI;
class GameQuit;
class GameUI;
class Joystick;
class MainPageUI;
class MenuUI;
class Popup;
class SettingsUI;
class TwoButtonPopup;
class UIController;
class UIHandler;
class UIMessagesPanel;
class BattleItems;
class Button;
class CraftItemsUI;

struct GameUIParts {
    GameObject* root = nullptr;  // the canvas object
    Canvas* canvas = nullptr;
    UIController* uiController = nullptr;
    UIHandler* uiHandler = nullptr;
    GameUI* gameUI = nullptr;
    UIMessagesPanel* messagesPanel = nullptr;
    GameQuit* gameQuit = nullptr;
    MenuUI* menuUI = nullptr;
    GameObject* menuRoot = nullptr;  // the menu overlay's root (menuAObj)
    MainPageUI* mainPageUI = nullptr;
    SettingsUI* settingsUI = nullptr;
    Popup* popup = nullptr;
    TwoButtonPopup* menuTwoButtonPopup = nullptr;
    GameObject* fullMiniMap = nullptr;  // the map page's full map frame
    GameOverUI* gameOverUI = nullptr;
    FadeInFadeOut* fader = nullptr;
    Joystick* joystick = nullptr;
    Button* startOfflineButton = nullptr;  // the main page's open-world start button
    Button* startBattlesButton = nullptr;
    Button* menuButton = nullptr;  // the HUD's menu button
    Button* mapButton = nullptr;
    CraftItemsUI* craftItemsUI = nullptr;  // the crafting page
    BattleItems* battleItems = nullptr;    // the arena's level grid
};

// `controller` may be null; when given, its UI references (facade, joystick, menu and
// HUD roots, map toggle, reset-bosses button, fader) are set.
GameUIParts BuildGameUI(Engine& engine, GameController* controller = nullptr);

}  // namespace wk
