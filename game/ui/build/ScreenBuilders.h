// The game scene's screen builders, one per screen, over the shared UiKit. BuildGameUI
// (GameUIBuilder.cpp) calls them in order: HUD, menu (which builds its pages), game over.
//
// A menu page builder gets the menu's build context and the pages' parent, and returns its
// page root, built inactive; the page bar shows it. To grow a page, replace the body of its
// builder file; the menu and the page bar need no edit.
#pragma once

#include "game/ui/GameUIBuilder.h"
#include "game/ui/build/UiKit.h"

namespace wk {

class GameController;
class MainPageUI;
class MenuUI;
class UIHandler;

// What a menu page builder may read and wire. `controller` may be null (tests build the
// UI without a session).
struct MenuBuildContext {
    UiKit& kit;
    GameUIParts& parts;
    MenuUI* menu = nullptr;
    MainPageUI* mainPage = nullptr;
    UIHandler* handler = nullptr;
    GameController* controller = nullptr;
};

// ---- Screens ----
void BuildHud(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler);
void BuildHudPopups(UiKit& kit, GameObject* hud, GameUIParts& parts);
void BuildMenu(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler, GameController* controller);
void BuildGameOver(UiKit& kit, GameObject* canvas, GameUIParts& parts, GameController* controller);

// ---- Menu pages (each in its own file) ----
void BuildMainPage(MenuBuildContext& ctx, GameObject* page);
// The arena submenu's level grid, inside the main page's arena items.
void BuildArenaGrid(MenuBuildContext& ctx, GameObject* battleItems);
GameObject* BuildUpgradesPage(MenuBuildContext& ctx, GameObject* pages);
GameObject* BuildPointsPage(MenuBuildContext& ctx, GameObject* pages);
GameObject* BuildCraftingPage(MenuBuildContext& ctx, GameObject* pages);
GameObject* BuildMapPage(MenuBuildContext& ctx, GameObject* pages);
GameObject* BuildMoreGamesPage(MenuBuildContext& ctx, GameObject* pages);
GameObject* BuildSettingsPage(MenuBuildContext& ctx, GameObject* pages);
// The character editor covers the whole menu panel, above the page bar.
GameObject* BuildCharacterEditor(MenuBuildContext& ctx, GameObject* panel);

// ---- Shared pieces ----
// A page with a title only, built inactive.
GameObject* EmptyPage(UiKit& kit, GameObject* parent, const std::string& name, const std::string& title);
// The page of a feature still to come: its title, "即将推出" and a close button that goes
// back to the main page (MenuUI::ClosePage).
GameObject* ComingSoonPage(MenuBuildContext& ctx, GameObject* parent, const std::string& name,
                           const std::string& title);
// The "即将推出" line and the close button, added to a page built otherwise.
void AddComingSoon(MenuBuildContext& ctx, GameObject* page);
Popup* BuildPopup(UiKit& kit, GameObject* parent);
TwoButtonPopup* BuildTwoButtonPopup(UiKit& kit, GameObject* parent);
// The one-time hint panel's template (TutorialView::kTemplate); registering again is harmless.
void RegisterTutorialView();

}  // namespace wk
