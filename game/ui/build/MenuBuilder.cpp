// The menu overlay: its pages, the page bar, the close button, the character editor and
// the popups, wired to the menu panels and the session controller.
#include "game/ui/build/ScreenBuilders.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/session/GameController.h"
#include "game/ui/BottomToggleGroup.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/ui/MenuUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIHandler.h"

namespace wk {

using namespace uikit;

// Builds the menu overlay under the canvas and links its panels to each other, to the handler and
// to the session controller. Two carriers take objects between the steps: parts collects what the
// rest of the UI needs, and the build context lends the menu, main page and handler to the page
// builders. Order matters: the menu and main-page components exist before the pages are built, and
// the pages exist before the tabs that point at them. parts.gameUI and handler must be set on
// entry, as both are dereferenced unchecked; controller may be null.
void BuildMenu(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler, GameController* controller) {
    GameObject* menuRoot = kit.Stretch(kit.Node("Menu", canvas));
    menuRoot->AddComponent<Image>(kMenuBackdrop);
    parts.menuRoot = menuRoot;

    GameObject* panel = kit.Stretch(kit.Node("MenuPanel", menuRoot));
    auto* menu = panel->AddComponent<MenuUI>();
    parts.menuUI = menu;
    menu->gameUI = parts.gameUI;
    menu->menuAObj = menuRoot;
    parts.gameUI->menuUI = menu;

    GameObject* pagesObj = kit.Place(kit.Node("Pages", panel), kTopLeft, Vec2{1280.0f, 620.0f}, Vec2{0.0f});

    // The main page slot starts null because its component does not exist yet; it is filled in
    // before the first page builder sees the context.
    MenuBuildContext ctx{kit, parts, menu, nullptr, handler, controller};
    // Made without EmptyPage, so it is not switched off here as the titled pages are; that matches
    // tab 0 being marked on below.
    GameObject* mainPage = kit.Stretch(kit.Node("page_main", pagesObj));
    auto* mainPageUI = mainPage->AddComponent<MainPageUI>();
    parts.mainPageUI = mainPageUI;
    mainPageUI->menuUI = menu;
    menu->mainPageUI = mainPageUI;
    ctx.mainPage = mainPageUI;
    BuildMainPage(ctx, mainPage);

    GameObject* upgrades = BuildUpgradesPage(ctx, pagesObj);
    GameObject* getPoints = BuildPointsPage(ctx, pagesObj);
    GameObject* crafting = BuildCraftingPage(ctx, pagesObj);
    GameObject* mapPage = BuildMapPage(ctx, pagesObj);
    GameObject* moreGames = BuildMoreGamesPage(ctx, pagesObj);
    GameObject* settingsPage = BuildSettingsPage(ctx, pagesObj);
    menu->upgradesUI = upgrades;
    menu->getPointsUI = getPoints;
    mainPageUI->getPointsObj = getPoints;
    mainPageUI->moreGamesObj = moreGames;

    // The bottom page bar: one tab per page, in page order.
    Image* bar = kit.Panel("PageBar", panel, kBottomCenter, Vec2{1280.0f, 92.0f}, Vec2{0.0f}, kPanel, 0.0f);
    GameObject* barObj = &bar->gameObject();
    auto* tabs = barObj->AddComponent<ToggleGroup>();
    auto* pageBar = barObj->AddComponent<BottomToggleGroup>();
    // The position in this table is the page's index: the toggles, pages2 and the fixed indexes
    // below all rely on it.
    const std::pair<std::string, GameObject*> pageTabs[] = {
        {Tr("menu.Tab_0"), mainPage},     {Tr("menu.Tab_1"), upgrades}, {Tr("menu.Tab_2"), getPoints},
        {Tr("menu.Tab_3"), crafting},     {Tr("menu.Tab_4"), mapPage},  {Tr("menu.Tab_5"), moreGames},
        {Tr("menu.Tab_6"), settingsPage},
    };
    std::vector<Toggle*> tabToggles;
    // The count must match the table's length. Tabs step by 178 from 20, so the seventh starts at
    // 20 + 6 * 178 = 1088 and ends at 1256, still inside the 1280 bar.
    for (int i = 0; i < 7; ++i) {
        Toggle* t = kit.MakeToggle(std::string("Tab_") + std::to_string(i), barObj, pageTabs[i].first, kTopLeft,
                                   Vec2{168.0f, 68.0f}, Vec2{20.0f + i * 178.0f, 12.0f}, tabs);
        tabToggles.push_back(t);
        pageBar->pages2.emplace_back(pageTabs[i].second);
    }
    // Marks the first tab without telling listeners, since the page bar and the panels are not
    // fully linked yet.
    tabToggles[0]->SetIsOnWithoutNotify(true);
    // Filled in by BuildMapPage, so the map page has to be built before this read.
    pageBar->miniFullMap = parts.fullMiniMap;
    // These indexes follow pageTabs: 0 main, 2 points, 3 crafting, 5 more games, and 4 for the
    // controller's map toggle. Reordering the table means changing them too.
    mainPageUI->mainToggle = tabToggles[0];
    mainPageUI->getPointsToggle = tabToggles[2];
    mainPageUI->magicToggle = tabToggles[3];
    mainPageUI->moreGamesToggle = tabToggles[5];
    menu->moreGamesToggle = tabToggles[5];

    // Close (back to the game) and the character editor.
    Button* close = kit.MakeButton("CloseButton", panel, Tr("menu.CloseButton"), kTopRight, Vec2{130.0f, 60.0f},
                                   Vec2{-24.0f, 24.0f}, kGreen, 24.0f);
    Bind(close, menu, &MenuUI::OnClosePressed);
    close->gameObject().SetActive(false);
    GameObject* editor = BuildCharacterEditor(ctx, panel);
    menu->characterEditor = editor;
    mainPageUI->characterEditor = editor;

    menu->popup = BuildPopup(kit, panel);
    menu->twoButtonPopup = BuildTwoButtonPopup(kit, panel);
    parts.popup = menu->popup.get();
    parts.menuTwoButtonPopup = menu->twoButtonPopup.get();

    handler->menuUI = menu;
    handler->characterEditor = editor;
    handler->closeButtonObj = &close->gameObject();
    menu->closeButtonObj = &close->gameObject();
    menu->togglesMenuObj = barObj;
    handler->togglesMenuObj = barObj;
    handler->mainPageToggle = tabToggles[0];

    // Without a controller the menu is still built in full; just these links are skipped.
    if (controller) {
        controller->menuUITransform = menuRoot;
        // This is the inner panel's object, while handler->menuUI holds the MenuUI component that
        // sits on it.
        controller->menuUI = panel;
        controller->mapToggle = tabToggles[4];
        controller->fullMiniMap = parts.fullMiniMap;
    }
}

}  // namespace wk
