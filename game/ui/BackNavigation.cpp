/*
 * Turns one press of Escape into at most one step back through the game scene's UI. Update filters
 * the key and calls Back, which tries an open popup first, then stops at the game-over panel, then
 * steps back inside the menu, and last opens the quit question over the HUD. The first stage that
 * applies ends the press, so the order of the checks keeps a key from reaching a layer beneath the
 * top one. No state is kept between presses: what is open is read from the active scene objects
 * each time, reached through uiHandler.
 */
#include "game/ui/BackNavigation.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/content/Strings.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/GameQuit.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {
namespace {

// A null object counts as not shown, and so does one that is switched on under a parent that is
// off. Callers can therefore pass unchecked pointers.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

template <typename P>
bool Shown(const Ref<P>& p) {
    return p && p->gameObject().activeInHierarchy();
}

}  // namespace

void BackNavigation::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (UISystem* ui = engine().GetSystem<UISystem>(); ui && ui->keysTakenByField()) return;
    Back();
}

bool BackNavigation::Back() {
    if (ClosePopup()) return true;
    UIHandler* h = uiHandler.get();
    if (!h) return false;
    // Comes after ClosePopup, so a popup open at the same time still closes, but before the menu
    // and HUD checks, so the key cannot open the quit question behind the panel.
    if (Shown(h->gameOverUI)) return false;
    MenuUI* menu = h->menuUI.get();
    if (menu && Shown(menu->menuAObj.get()) && menu->gameObject().activeInHierarchy()) return BackInMenu();
    GameUI* hud = h->gameUI.get();
    if (Shown(hud) && hud->gameQuitPopup) {
        hud->gameQuitPopup->ShowPopup();
        return true;
    }
    return false;
}

bool BackNavigation::ClosePopup() {
    UIHandler* h = uiHandler.get();
    if (!h) return false;
    // Top-most first: the quit question and the HUD's boxes sit over the menu's.
    if (GameUI* hud = h->gameUI.get()) {
        if (GameQuit* quit = hud->gameQuitPopup.get(); quit && Shown(quit->exitPopup.get())) {
            quit->NoPressed();
            return true;
        }
        if (Shown(hud->twoButtonPopup)) {
            hud->twoButtonPopup->NoButtonClicked();
            return true;
        }
    }
    if (UIMessagesPanel* messages = h->messagesPanel.get(); messages && Shown(messages->familyAskPopup)) {
        messages->familyAskPopup->NoButtonClicked();
        return true;
    }
    if (MenuUI* menu = h->menuUI.get()) {
        if (Shown(menu->twoButtonPopup)) {
            menu->twoButtonPopup->NoButtonClicked();
            return true;
        }
        if (Shown(menu->popup)) {
            // A box without its OK button ("Please Wait...") is closed by the code that opened it.
            Popup* popup = menu->popup.get();
            // Reports true although nothing closes: the press is used up here and does not move
            // the page behind the box.
            if (!Shown(popup->button)) return true;
            popup->OkButtonClicked();
            // Some OK callbacks hide the box themselves, as the one BattleItems passes does. This
            // covers those that leave it open.
            if (popup->IsPopupActive()) popup->Hide();
            return true;
        }
    }
    return false;
}

// Expects a live uiHandler and menuUI. Back has checked both before calling, so they are used here
// without a test.
bool BackNavigation::BackInMenu() {
    UIHandler* h = uiHandler.get();
    MenuUI* menu = h->menuUI.get();
    if (Shown(menu->characterEditor.get())) {
        menu->characterEditor->SetActive(false);
        return true;
    }
    MainPageUI* main = menu->mainPageUI.get();
    const bool onMainPage = main && main->gameObject().activeInHierarchy();
    // A missing main page counts as being on another page, which also keeps the code below from
    // using a null main.
    if (!onMainPage) {
        menu->ClosePage();
        return true;
    }
    if (Shown(main->offlineItemsObj.get()) || Shown(main->battleItemsObj.get())) {
        main->ShowMainUI();
        return true;
    }
    // Must come before the question: with a game running, back returns to it instead of offering
    // to quit.
    if (MenuUI::IsGameRunning()) {
        menu->OnClosePressed();
        return true;
    }
    if (TwoButtonPopup* ask = menu->twoButtonPopup.get()) {
        ask->Init(
            Strings::Get("quit.Question"), [] { ApplicationQuit::Quit(); }, nullptr);
        return true;
    }
    return false;
}

}  // namespace wk
