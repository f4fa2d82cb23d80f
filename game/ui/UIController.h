// UIController: the UI facade. Every other part of the game changes the screen through
// it; it owns no widgets and forwards to the HUD, its messages panel and the menu found
// through the UIHandler. At creation it sets up the progress store, the HUD and the menu
// in that order; once the scene runs it refreshes the menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/HudPort.h"

namespace wk {

class Button;
class GameObject;
class UIHandler;
class ZrSlider;

struct PlayerScore {
    std::string playerName;
    int score = 0;
    int id = 0;
};

class UIController : public Behaviour, public HudPort {
public:
    Ref<GameObject> mapUIObj;
    Ref<UIHandler> uIHandler;
    std::vector<PlayerScore> scores;

    // ---- Read-only accessors ----
    GameObject* gameOverItems() const;
    GameObject* chatPanel() const;
    Button* chatButton() const;
    ZrSlider* healthSlider() const override;

    // ---- Vitals ----
    void InitializeHealth(float health) override;
    bool ReduceHealth(float amount) override;
    void RefillHealth() override;
    void RefillWater() override;
    void RefillHunger() override;
    void RefillStamina() override;
    void HealPlayerHealth(float amount) override;
    bool DepleteStaminaBar() override;
    void DepleteHunger() override;
    void DepleteWater();

    // ---- HUD buttons ----
    void ShowEatButton(bool show) override;
    void ShowDrinkButton(bool show) override;
    void ShowPickUpButton(bool show) override;
    void ShowDropDownButton(bool show) override;
    void PickUpPressed();
    void DropDownPressed();
    void DrinkButtonPressed();
    void DrinkButtonReleased();
    void EnableCallButton() override;
    void DisableCallButton() override;
    void EnableGameQuitButton();
    void DisableGameQuitButton() override;
    void EnemyEatPressed() {}
    void EnemyEatReleased() override {}

    // ---- Read-outs ----
    void UpdateGameUI() override;
    void UpdateGameplayLevel() override;
    void UpdateGameplayCurrencyText(int collectedCurrency) override;
    void SetupScoreText() override;
    void SetupChatItems(bool isChatAvailable) override;
    void OnChatPressed();

    void SetTimerText(const std::string& text) override;

    // ---- Messages ----
    void SetMessageText(const std::string& text) override;
    void ShowMessageText() override;
    void HideMessageText() override;
    void FadeOutMessageText();
    void SetHelpText(const std::string& text) override;
    void ShowHelpText() override;
    void HideHelpText() override;
    void UpdateQuestTitle(const std::string& title);
    void ShowFamilyAskPopup(std::function<void()> yesAction, std::function<void()> noAction);

    // ---- Menu ----
    void UpdateMenuUI() override;
    void UpdateUpgradesUI() override;
    void PersistSoundValues();
    void HidePopup() override;
    void ShowGameOverItems() override;
    void ShowLowCurrencyPopup();
    void EnableGameUI() override;
    void FollowOnMiniMap(GameObject& target) override;
    void DisableGameUI() override;
    void EnableMenuUI();
    bool StartOfflineGame() override;
    bool StartArenaGame() override;
    bool ShowMoreGames() override;
    void ShowNoticePopup(const std::string& text) override;
    void DisableMenuUI();

    // ---- Spells: each adds one use and refreshes the HUD ----
    void PurchaseInvicibility(bool isForced);
    void PurchaseIceBall(bool isForced);
    void PurchaseFireball(bool isForced);
    void PurchaseLightening(bool isForced);

    // ---- Rival scoreboard (a networked match; nothing feeds it offline) ----
    void AddPlayerScore(const std::string& playerName, int score, int id);
    void RemovePlayerScore(int id);
    // The leader's name; empty when nobody is on the board.
    std::string GetWinnerPlayerName() const;
    void UpdateScore(int score);

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshScoreboard();
};

}  // namespace wk
