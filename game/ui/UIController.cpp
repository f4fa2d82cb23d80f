// UIController: forwarding to the HUD, the messages panel and the menu.
#include "game/ui/UIController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/player/ZrSlider.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/core/MagicSpellStock.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/MiniMap.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/ui/UpgradesUI.h"

namespace wk {

namespace {

// These three lookups give null both when the handler is unset and when the handler has no such
// panel. The forwarders below test that one result, so a call made without the panel does nothing
// instead of failing.
GameUI* Hud(const Ref<UIHandler>& h) { return h ? h->gameUI.get() : nullptr; }
MenuUI* Menu(const Ref<UIHandler>& h) { return h ? h->menuUI.get() : nullptr; }
UIMessagesPanel* Messages(const Ref<UIHandler>& h) { return h ? h->messagesPanel.get() : nullptr; }

}  // namespace

// Order matters: ApplyStored reads the volumes through Controller, so Controller is initialised
// first. The HUD and the menu are set up after both.
void UIController::Awake() {
    Controller::Init();
    SoundSettings::ApplyStored();
    if (GameUI* hud = Hud(uIHandler)) hud->Init();
    if (MenuUI* menu = Menu(uIHandler)) menu->Init();
}

// The menu's first refresh waits for Start, so it comes after the Init call made in Awake.
void UIController::Start() {
    if (MenuUI* menu = Menu(uIHandler)) menu->UpdateUI();
}

// ---- Accessors ----

GameObject* UIController::gameOverItems() const {
    // This panel comes straight from the handler, while ShowGameOverItems goes through the menu's
    // own gameOverUI reference. Both have to be wired for the two calls to work on the same panel.
    GameOverUI* panel = uIHandler ? uIHandler->gameOverUI.get() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

// Null means either no HUD or a HUD without this part, so callers must test the result. The same
// holds for the two accessors that follow.
GameObject* UIController::chatPanel() const {
    GameUI* hud = Hud(uIHandler);
    return hud ? hud->chatPanel.get() : nullptr;
}

Button* UIController::chatButton() const {
    GameUI* hud = Hud(uIHandler);
    return hud ? hud->chatButton.get() : nullptr;
}

ZrSlider* UIController::healthSlider() const {
    GameUI* hud = Hud(uIHandler);
    return hud ? hud->healthSlider.get() : nullptr;
}

// ---- Vitals ----

void UIController::InitializeHealth(float health) {
    if (GameUI* hud = Hud(uIHandler)) hud->InitializeHealth(health);
}
// Without a HUD the answer is false and no health is taken, which a caller can't tell from a HUD
// that answered false. DepleteStaminaBar answers in the same way.
bool UIController::ReduceHealth(float amount) {
    GameUI* hud = Hud(uIHandler);
    return hud ? hud->ReduceHealth(amount) : false;
}
void UIController::RefillHealth() {
    if (GameUI* hud = Hud(uIHandler)) hud->RefillHealth();
}
void UIController::RefillWater() {
    if (GameUI* hud = Hud(uIHandler)) hud->RefillWater();
}
void UIController::RefillHunger() {
    if (GameUI* hud = Hud(uIHandler)) hud->RefillHunger();
}
void UIController::RefillStamina() {
    if (GameUI* hud = Hud(uIHandler)) hud->RefillStamina();
}
void UIController::HealPlayerHealth(float amount) {
    if (GameUI* hud = Hud(uIHandler)) hud->HealPlayerHealth(amount);
}
bool UIController::DepleteStaminaBar() {
    GameUI* hud = Hud(uIHandler);
    return hud ? hud->DepleteStaminaBar() : false;
}
void UIController::DepleteHunger() {
    if (GameUI* hud = Hud(uIHandler)) hud->DepleteHunger();
}
void UIController::DepleteWater() {
    if (GameUI* hud = Hud(uIHandler)) hud->DepleteWater();
}

// ---- HUD buttons ----

void UIController::ShowEatButton(bool show) {
    if (GameUI* hud = Hud(uIHandler)) hud->ShowEatButton(show);
}
void UIController::ShowDrinkButton(bool show) {
    if (GameUI* hud = Hud(uIHandler)) hud->ShowDrinkButton(show);
}
void UIController::ShowPickUpButton(bool show) {
    if (GameUI* hud = Hud(uIHandler)) hud->ShowPickUpButton(show);
}
void UIController::ShowDropDownButton(bool show) {
    if (GameUI* hud = Hud(uIHandler)) hud->ShowDropDownButton(show);
}
void UIController::PickUpPressed() {
    if (GameUI* hud = Hud(uIHandler)) hud->PickUpPressed();
}
void UIController::DropDownPressed() {
    if (GameUI* hud = Hud(uIHandler)) hud->DropDownPressed();
}
void UIController::DrinkButtonPressed() {
    if (GameUI* hud = Hud(uIHandler)) hud->DrinkButtonPressed();
}
void UIController::DrinkButtonReleased() {
    if (GameUI* hud = Hud(uIHandler)) hud->DrinkButtonReleased();
}
void UIController::EnableCallButton() {
    if (GameUI* hud = Hud(uIHandler)) hud->EnableCallButton();
}
void UIController::DisableCallButton() {
    if (GameUI* hud = Hud(uIHandler)) hud->DisableCallButton();
}
void UIController::EnableGameQuitButton() {
    if (GameUI* hud = Hud(uIHandler)) hud->EnableGameQuitButton();
}
void UIController::DisableGameQuitButton() {
    if (GameUI* hud = Hud(uIHandler)) hud->DisableGameQuitButton();
}

// ---- Read-outs ----

void UIController::UpdateGameUI() {
    if (GameUI* hud = Hud(uIHandler)) hud->UpdateUI();
}
void UIController::UpdateGameplayLevel() {
    if (GameUI* hud = Hud(uIHandler)) hud->UpdateGamePlayLevel();
}
void UIController::UpdateGameplayCurrencyText(int collectedCurrency) {
    if (GameUI* hud = Hud(uIHandler)) hud->UpdateGameplayCurrencyText(collectedCurrency);
}
void UIController::SetupScoreText() {
    if (GameUI* hud = Hud(uIHandler)) hud->SetupScoreText();
}
void UIController::SetupChatItems(bool isChatAvailable) {
    if (GameUI* hud = Hud(uIHandler)) hud->SetupChatItems(isChatAvailable);
}
void UIController::OnChatPressed() {
    if (GameUI* hud = Hud(uIHandler)) hud->OnChatPressed();
}

// ---- Messages ----

void UIController::SetMessageText(const std::string& text) {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->SetMessageText(text);
}
void UIController::ShowMessageText() {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->ShowMessageText();
}
void UIController::HideMessageText() {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->HideMessageText();
}
void UIController::FadeOutMessageText() {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->FadeOutMessageText();
}
// Writes straight to the panel's label, so both the panel and its label must be set. It changes
// only the words; showing and hiding them are separate calls.
void UIController::SetHelpText(const std::string& text) {
    UIMessagesPanel* m = Messages(uIHandler);
    if (m && m->helpText) m->helpText->SetText(text);
}
void UIController::ShowHelpText() {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->ShowHelpText();
}
void UIController::HideHelpText() {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->HideHelpText();
}
void UIController::UpdateQuestTitle(const std::string& title) {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->UpdateQuestTitle(title);
}
// The actions are moved into the panel, which avoids copying what they captured. With no panel
// they are dropped: neither one runs and no question appears.
void UIController::ShowFamilyAskPopup(std::function<void()> yesAction, std::function<void()> noAction) {
    if (UIMessagesPanel* m = Messages(uIHandler)) m->ShowFamilyAskPopup(std::move(yesAction), std::move(noAction));
}

// ---- Menu ----

void UIController::UpdateMenuUI() {
    if (MenuUI* menu = Menu(uIHandler)) menu->UpdateUI();
}
// Refreshes the upgrades page alone, where UpdateMenuUI goes through the other pages too. The menu
// holds the page as a plain object, so its component is looked up on each call.
void UIController::UpdateUpgradesUI() {
    MenuUI* menu = Menu(uIHandler);
    if (GameObject* page = menu ? menu->upgradesUI.get() : nullptr)
        if (auto* upgrades = page->GetComponent<UpgradesUI>()) upgrades->UpdateUI();
}
// Can be called before the settings page was ever opened: SetValues first loads the stored volumes
// into the sliders, so what it then writes back is the player's choice and not the scene's slider
// values.
void UIController::PersistSoundValues() {
    MenuUI* menu = Menu(uIHandler);
    if (menu && menu->settingsUI) menu->settingsUI->SetValues();
}
void UIController::HidePopup() {
    if (MenuUI* menu = Menu(uIHandler)) menu->HidePopup();
}
void UIController::ShowGameOverItems() {
    if (MenuUI* menu = Menu(uIHandler)) menu->ShowGameOver();
}
// OK does not close the box by itself, so the action passed here has to hide it. If the menu has
// no popup, ShowPopup does nothing.
void UIController::ShowLowCurrencyPopup() {
    MenuUI* menu = Menu(uIHandler);
    if (!menu) return;
    // The action runs later, when OK is pressed, so it holds a Ref and asks it for the menu again
    // at that moment instead of keeping the raw pointer.
    Ref<MenuUI> keep = menu;
    menu->ShowPopup(
        MenuUI::kLowCurrencyText,
        [keep] {
            if (MenuUI* m = keep.get()) m->HidePopup();
        },
        true);
}
// The map object is held apart from the HUD and is switched even when there is no HUD.
// DisableGameUI turns off the same pair.
void UIController::EnableGameUI() {
    if (GameUI* hud = Hud(uIHandler)) hud->gameObject().SetActive(true);
    if (mapUIObj) mapUIObj->SetActive(true);
}
// The MiniMap component sits on the HUD's corner map object, and any missing link on the way there
// ends the call quietly. Once set, this target takes the place of the session's player, which the
// map otherwise looks up each frame.
void UIController::FollowOnMiniMap(GameObject& target) {
    GameUI* hud = Hud(uIHandler);
    GameObject* corner = hud ? hud->inGameMiniMapCanvasObj.get() : nullptr;
    if (MiniMap* map = corner ? corner->GetComponent<MiniMap>() : nullptr) map->target = &target;
}
void UIController::DisableGameUI() {
    if (GameUI* hud = Hud(uIHandler)) hud->gameObject().SetActive(false);
    if (mapUIObj) mapUIObj->SetActive(false);
}
// Switches the menu's object and nothing else. Unlike MenuUI::OnGameMenuPressed, it does not
// return to the main page, restore the page bar or decide whether the close button shows.
void UIController::EnableMenuUI() {
    if (MenuUI* menu = Menu(uIHandler)) menu->gameObject().SetActive(true);
}
void UIController::DisableMenuUI() {
    if (MenuUI* menu = Menu(uIHandler)) menu->gameObject().SetActive(false);
}

// ---- Spells ----

void UIController::PurchaseInvicibility(bool) {
    MagicSpellStock::PurchaseMagicSpell(MagicType::kInvincibility, 1);
    UpdateGameUI();
}
void UIController::PurchaseIceBall(bool) {
    MagicSpellStock::PurchaseMagicSpell(MagicType::kIceBall, 1);
    UpdateGameUI();
}
void UIController::PurchaseFireball(bool) {
    MagicSpellStock::PurchaseMagicSpell(MagicType::kFireball, 1);
    UpdateGameUI();
}
void UIController::PurchaseLightening(bool) {
    MagicSpellStock::PurchaseMagicSpell(MagicType::kLightening, 1);
    UpdateGameUI();
}

// ---- Rival scoreboard ----

void UIController::AddPlayerScore(const std::string& playerName, int score, int id) {
    auto it = std::find_if(scores.begin(), scores.end(), [id](const PlayerScore& s) { return s.id == id; });
    if (it != scores.end())
        it->score = score;
    else
        scores.push_back(PlayerScore{playerName, score, id});
    RefreshScoreboard();
}

// An unknown id removes nothing and the board is simply redrawn, so removing the same rival twice
// does no harm.
void UIController::RemovePlayerScore(int id) {
    std::erase_if(scores, [id](const PlayerScore& s) { return s.id == id; });
    RefreshScoreboard();
}

// Relies on RefreshScoreboard having left the highest score in front, so code that changes scores
// directly must refresh before asking. An empty board gives an empty name.
std::string UIController::GetWinnerPlayerName() const {
    return scores.empty() ? std::string() : scores.front().playerName;
}

void UIController::UpdateScore(int score) {
    GameUI* hud = Hud(uIHandler);
    if (hud && hud->scoreText) hud->scoreText->SetText(std::string(GameUI::ScorePrefix()) + std::to_string(score));
}

// Sorting comes before the HUD check on purpose: GetWinnerPlayerName reads the front entry, and
// the order must be right even when there is no leaderboard to draw.
void UIController::RefreshScoreboard() {
    // A stable sort keeps tied rivals in their present order, so rows don't swap places between
    // refreshes. Scores A 2, B 5, C 5 become B, C, A.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const PlayerScore& a, const PlayerScore& b) { return a.score > b.score; });
    GameUI* hud = Hud(uIHandler);
    if (!hud || !hud->leaderboardText) return;
    std::string text;
    // Ranks count from 1 by position, so tied rivals still get different numbers. A leading rival
    // B with 5 reads "1. B 5 kills".
    for (std::size_t i = 0; i < scores.size(); ++i) {
        text +=
            std::to_string(i + 1) + ". " + scores[i].playerName + " " + std::to_string(scores[i].score) + " kills\n";
    }
    // The text is rebuilt whole each time, so removing the last rival leaves the label empty.
    hud->leaderboardText->SetText(text);
}

// ---- The arena's clock and the menu's starts ----

void UIController::SetTimerText(const std::string& text) {
    if (GameUI* hud = Hud(uIHandler))
        if (Text* t = hud->timeText.get()) t->SetText(text);
}

// True means the request was handed on, not that a game is known to be running. The main page's
// start button handler is preferred, and the menu starts the game directly only when there is no
// main page.
bool UIController::StartOfflineGame() {
    MenuUI* menu = Menu(uIHandler);
    if (!menu) return false;
    if (menu->mainPageUI) {
        menu->mainPageUI->OnStartOfflineGamePressed();
    } else {
        menu->PlayOfflineGame();
    }
    return true;
}

// The arena start exists only as a main page action, so unlike the offline start there is no
// fallback, and a missing main page gives false.
bool UIController::StartArenaGame() {
    MenuUI* menu = Menu(uIHandler);
    if (!menu || !menu->mainPageUI) return false;
    menu->mainPageUI->OnStartBattlesGamePressed();
    return true;
}

// Works as ShowLowCurrencyPopup does, with the caller's text: the OK button is shown and its
// action hides the box.
void UIController::ShowNoticePopup(const std::string& text) {
    MenuUI* menu = Menu(uIHandler);
    if (!menu) return;
    menu->ShowPopup(
        text,
        [ref = Ref<MenuUI>(menu)] {
            if (MenuUI* m = ref.get()) m->HidePopup();
        },
        true);
}

// Goes through the toggle instead of opening a page itself, so the toggle's listeners do the
// switching as they would after a press. It also answers true when the toggle was already on.
bool UIController::ShowMoreGames() {
    MenuUI* menu = Menu(uIHandler);
    if (!menu || !menu->moreGamesToggle) return false;
    menu->moreGamesToggle->SetIsOn(true);
    return true;
}

}  // namespace wk
