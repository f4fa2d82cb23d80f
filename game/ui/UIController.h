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

class UIController : public Behaviour {
public:
    Ref<GameObject> mapUIObj;
    Ref<UIHandler> uIHandler;
    std::vector<PlayerScore> scores;

    // ---- Read-only accessors ----
    GameObject* gameOverItems() const;
    GameObject* chatPanel() const;
    Button* chatButton() const;
    ZrSlider* healthSlider() const;

    // ---- Vitals ----
    void InitializeHealth(float health);
    bool ReduceHealth(float amount);
    void RefillHealth();
    void RefillWater();
    void RefillHunger();
    void RefillStamina();
    void HealPlayerHealth(float amount);
    bool DepleteStaminaBar();
    void DepleteHunger();
    void DepleteWater();

    // ---- HUD buttons ----
    void ShowEatButton(bool show);
    void ShowDrinkButton(bool show);
    void ShowPickUpButton(bool show);
    void ShowDropDownButton(bool show);
    void PickUpPressed();
    void DropDownPressed();
    void DrinkButtonPressed();
    void DrinkButtonReleased();
    void EnableCallButton();
    void DisableCallButton();
    void EnableGameQuitButton();
    void DisableGameQuitButton();
    void EnemyEatPressed() {}
    void EnemyEatReleased() {}

    // ---- Read-outs ----
    void UpdateGameUI();
    void UpdateGameplayLevel();
    void UpdateGameplayCurrencyText(int collectedCurrency);
    void SetupScoreText();
    void SetupChatItems(bool isChatAvailable);
    void OnChatPressed();

    // ---- Messages ----
    void SetMessageText(const std::string& text);
    void ShowMessageText();
    void HideMessageText();
    void FadeOutMessageText();
    void SetHelpText(const std::string& text);
    void ShowHelpText();
    void HideHelpText();
    void UpdateQuestTitle(const std::string& title);
    void ShowFamilyAskPopup(std::function<void()> yesAction, std::function<void()> noAction);

    // ---- Menu ----
    void UpdateMenuUI();
    void UpdateUpgradesUI();
    void PersistSoundValues();
    void HidePopup();
    void ShowGameOverItems();
    void ShowLowCurrencyPopup();
    void EnableGameUI();
    void DisableGameUI();
    void EnableMenuUI();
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
