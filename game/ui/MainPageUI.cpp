// MainPageUI: the main page's buttons and read-outs.
#include "game/ui/MainPageUI.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Controller.h"
#include "game/core/NumberFormat.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/services/RewardedVideoService.h"
#include "game/session/GameController.h"
#include "game/services/AdvertRequestLog.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/world/ShowItems.h"

namespace wk {

namespace {

// Drives the menu's first page: it switches between the main, open-world and arena button groups,
// starts games through the menu, stores the player's name and runs the double-points offer.
// Enabling the page resets it to the main group and refreshes the read-outs. The offer goes from
// On2XPressed through the question box to the advert service, whose message returns to
// RewardedVideoComplete. While a period runs, On2XPressed instead sets shouldUpdateTime, and
// Update rewrites the popup's text each frame until the time is up or the player closes it.
void SetShown(const Ref<GameObject>& obj, bool show) {
    if (GameObject* o = obj.get()) o->SetActive(show);
}

void SetOn(const Ref<Toggle>& t, bool on) {
    if (Toggle* toggle = t.get()) toggle->SetIsOn(on);
}


// Returns a view into the caller's text, valid only as long as that text lives. For "  Ann " first
// is 2 and last is 4, so three characters remain; inner spaces are kept, and text of only white
// space gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

void MainPageUI::Awake() {
    if (InputField* field = nameTextField.get()) {
        // The field reports a finished edit here, which is the way a typed name reaches
        // OnEndEditName.
        Listen(field->onEndEdit, [this](const std::string& name) { OnEndEditName(name); });
    }
}

void MainPageUI::OnEnable() {
    ShowMainUI();
    AdvertRequestLog::Request(AdvertKind::kBlack);
}

void MainPageUI::ShowMainUI() {
    SetShown(mainItemsObj, true);
    SetShown(offlineItemsObj, false);
    SetShown(battleItemsObj, false);
    UpdateUI();
}

void MainPageUI::UpdateUI() {
    // Set without notification, so that refilling the field is not taken for an edit by the
    // player.
    if (InputField* field = nameTextField.get()) field->SetTextWithoutNotify(Controller::GetUserName());
    if (Text* t = levelText.get()) t->SetText(std::to_string(Controller::GetLevel()));
    if (Text* t = gameTitleText.get()) t->SetText(Controller::gameTitleMenu);
    if (Text* t = totalAdventurePointsText.get()) t->SetText(GroupedNumber(Controller::GetCurrency()));
}

void MainPageUI::OnOfflineGamePressed() {
    PlayButtonClickSound();
    AdvertRequestLog::Request(AdvertKind::kBlack);
    SetShown(offlineItemsObj, true);
    SetShown(mainItemsObj, false);
}

void MainPageUI::OnStartOfflineGamePressed() {
    PlayButtonClickSound();
    // Both start buttons call the same PlayOfflineGame; this flag is what tells open world from
    // arena, so it must be set before the call.
    Controller::isBattlesMode = false;
    if (menuUI) menuUI->PlayOfflineGame();
}

void MainPageUI::OnBattlePressed() {
    PlayButtonClickSound();
    SetShown(battleItemsObj, true);
    SetShown(mainItemsObj, false);
}

void MainPageUI::OnStartBattlesGamePressed() {
    PlayButtonClickSound();
    Controller::isBattlesMode = true;
    if (menuUI) menuUI->PlayOfflineGame();
}

void MainPageUI::OnOnlineGamePressed() {
    PlayButtonClickSound();
    if (auto* items = engine().FindObjectOfType<ShowItems>()) items->Show();
    // Only the mode flag: no match service is connected, and starting a game sets the
    // mode back to offline.
    Controller::gameModeType = GameModeType::kOnline;
}

void MainPageUI::OnEditorPressed() {
    PlayButtonClickSound();
    SetShown(characterEditor, true);
}

void MainPageUI::OnGetPointsPressed() {
    PlayButtonClickSound();
    // This page hides itself and shows the other one directly, then sets both toggles so that the
    // page bar agrees with what is on screen.
    gameObject().SetActive(false);
    SetShown(getPointsObj, true);
    SetOn(mainToggle, false);
    SetOn(getPointsToggle, true);
}

void MainPageUI::OnMoreGamesPressed() {
    PlayButtonClickSound();
    gameObject().SetActive(false);
    SetShown(moreGamesObj, true);
    SetOn(mainToggle, false);
    SetOn(moreGamesToggle, true);
}

void MainPageUI::OnMagicPressed() {
    PlayButtonClickSound();
    // Unlike the two jumps above, this only turns the toggle on; no page is shown or hidden here.
    SetOn(magicToggle, true);
}

void MainPageUI::OnRestartPressed() {
    PlayButtonClickSound();
    if (GameController* gc = GameController::SharedController()) gc->RestartPressed();
    // Counted even when there is no session controller to restart.
    Controller::UpdateRestartCount();
}

void MainPageUI::OnEndEditName(const std::string& name) {
    PlayButtonClickSound();
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty()) {
        // Only white space is worth a log line; a field left fully empty is put back silently.
        if (!name.empty()) Log::Info("MainPageUI: a name of only spaces is not stored; the previous name stays");
        if (InputField* field = nameTextField.get()) field->SetTextWithoutNotify(Controller::GetUserName());
        return;
    }
    // The trimmed name is stored, but the field itself is not rewritten here.
    Controller::SetUserName(trimmed);
}

// ---------------------------------------------------------------------------
// Double points

void MainPageUI::Start() {
    // Uses its own callback name, so a finished double-points video is told apart from one watched
    // on the points page.
    RewardedVideoService::RegisterMessageHandler(kDoublePointsCallbackName, this, [self = Ref<MainPageUI>(this)] {
        if (MainPageUI* page = self.get()) page->RewardedVideoComplete();
    });
    registered_ = true;
}

void MainPageUI::OnDestroy() {
    if (registered_) RewardedVideoService::UnregisterMessageHandler(kDoublePointsCallbackName, this);
}

std::string MainPageUI::DoublePointsQuestion(int minutes) {
    return Strings::Get("doublePoints.QuestionPrefix") + std::to_string(minutes) +
           Strings::Get("doublePoints.QuestionSuffix");
}

std::string MainPageUI::CountdownText(long long secondsLeft) {
    // Update still passes its value in the frame the period ends, which may be below zero; the
    // clock then reads 00:00.
    if (secondsLeft < 0) secondsLeft = 0;
    char clock[32];
    // Minutes are not split into hours: 125 seconds gives 02:05 and 3725 gives 62:05.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", secondsLeft / 60, secondsLeft % 60);
    return DoublePointsActiveText() + "\n\n" + clock;
}

void MainPageUI::On2XPressed() {
    PlayButtonClickSound();
    MenuUI* menu = menuUI.get();
    // A multiplier above 1 means a period is already running, so the time left is shown and no
    // second video is offered.
    if (PointsMultiplayerController::GetMultiplayer() > 1) {
        if (menu) {
            Ref<MenuUI> keep = menu;
            menu->ShowPopup(
                DoublePointsActiveText(),
                [self = Ref<MainPageUI>(this), keep] {
                    // Closing the box must also stop the countdown, or Update would go on writing
                    // the time into a popup that may by then show another message.
                    if (MainPageUI* page = self.get()) page->shouldUpdateTime = false;
                    if (MenuUI* m = keep.get()) m->HidePopup();
                },
                true);
        }
        // The popup opens with the plain text; from the next Update on, the clock is added to it.
        shouldUpdateTime = true;
        return;
    }
    const std::string question = DoublePointsQuestion(PointsMultiplayerController::timeInMinutesFor2X);
    if (TwoButtonPopup* ask = menu ? menu->twoButtonPopup.get() : nullptr)
        ask->Init(
            question, [] { RewardedVideoService::ShowRewardedVideo(kDoublePointsCallbackName); }, nullptr);
}

void MainPageUI::Update() {
    if (!shouldUpdateTime) return;
    // The time left is worked out anew from the expiry time each frame rather than counted down,
    // so slow or skipped frames cause no drift.
    const auto left = PointsMultiplayerController::GetExpiryDateTime() - LocalClock::Current().Now();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    MenuUI* menu = menuUI.get();
    // The cast drops fractions, so the countdown ends once less than one full second is left.
    if (seconds <= 0) {
        if (menu) menu->HidePopup();
        shouldUpdateTime = false;
    }
    if (Popup* box = menu ? menu->popup.get() : nullptr) box->SetText(CountdownText(seconds));
}

void MainPageUI::RewardedVideoComplete() {
    if (MenuUI* menu = menuUI.get()) {
        Ref<MenuUI> keep = menu;
        menu->ShowPopup(
            DoublePointsEnabledText(),
            [keep] {
                if (MenuUI* m = keep.get()) m->HidePopup();
            },
            true);
    }
    // From here on the multiplier is above 1, which On2XPressed reads as a running period.
    PointsMultiplayerController::SetMultiplayer(2);
    UpdateUI();
}

}  // namespace wk
