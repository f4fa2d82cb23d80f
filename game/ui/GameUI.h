// GameUI: the HUD shown while a session runs: the health, thirst and hunger bars and the
// stamina bar, points and level read-outs, the arena clock, the action buttons and one
// button per magic spell. Other code reaches it through the UI facade (UIController).
//
// Every frame while the HUD is active hunger drains, stamina refills and a held eat
// button fills the eat bar; while the menu or map is open the HUD is inactive, so all of
// that stands still.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/core/GameEnums.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class Button;
class GameObject;
class GameQuit;
class MenuUI;
class ProgressBar;
class Text;
class TwoButtonPopup;
class UIMessagesPanel;
class ZrSlider;

class GameUI : public BaseUIPanel {
public:
    // Rates per second of game time.
    static constexpr float kHungerDrainPerSecond = 0.002f;
    static constexpr float kStaminaRegenPerSecond = 0.05f;
    static constexpr float kStaminaRunCostPerSecond = 0.1f;
    static constexpr float kEatFillPerSecond = 0.5f;
    static constexpr float kStartVitalLoss = 0.2f;  // thirst and hunger start at 80 %

    // The eat button was held until its ring filled: the meal is complete.
    Event<> onEatComplete;

    static constexpr const char* kMenuPressCountKey = "MenuPressCount";
    static const std::string& LowHealthText() { return Strings::Get("hud.LowHealth"); }
    static const std::string& ScorePrefix() { return Strings::Get("hud.ScorePrefix"); }
    static const std::string& PointsPrefix() { return Strings::Get("hud.PointsPrefix"); }

    // ---- Scene references ----
    Ref<GameObject> inGameMiniMapCanvasObj;
    Ref<UIMessagesPanel> messagesPanel;
    Ref<MenuUI> menuUI;
    Ref<ZrSlider> healthSlider;
    Ref<ZrSlider> thirstSlider;
    Ref<ZrSlider> hungerSlider;
    Ref<GameObject> chatPanel;
    Ref<Text> scoreText;
    std::vector<Ref<Text>> levelTexts;
    Ref<Text> currencyText;
    Ref<Text> timeText;
    Ref<Text> leaderboardText;
    Ref<Button> invincibilityButton, iceBallButton, fireballButton, lighteningButton, healthButton, poisonButton,
        plasmaButton, superButton;
    Ref<Button> drinkButton, eatButton, pickUpButton, dropButton, callButton, gameQuitButton, chatButton;
    Ref<Button> meResetBossesButton;
    Ref<ProgressBar> eatProgressBar;
    Ref<ProgressBar> staminaSlider;
    Ref<ProgressBar> levelProgressSlider;
    Ref<TwoButtonPopup> twoButtonPopup;
    Ref<GameQuit> gameQuitPopup;
    Ref<Text> pointsCollectedUI;

    // ---- Run-time state ----
    bool isDrinkButtonPressed = false;
    bool isEatButtonPressed = false;
    bool canDecreaseMeters = true;

    void Init();
    void UpdateUI();
    void UpdateGamePlayLevel();
    void UpdateGameplayCurrencyText(int collectedCurrency);
    void UpdatePointsCollectedUI(int points);
    void SetupScoreText();
    void SetupChatItems(bool isChatAvailable);

    // ---- Vitals ----
    void InitializeHealth(float health);
    bool ReduceHealth(float amount);
    void RefillHealth();
    void RefillWater();
    void RefillHunger();
    void RefillStamina();
    void HealPlayerHealth(float amount);
    void DepleteHunger();
    void DepleteWater();
    bool DepleteStaminaBar();

    // ---- Context buttons ----
    void ShowEatButton(bool show);
    void ShowDrinkButton(bool show);
    void ShowPickUpButton(bool show);
    void ShowDropDownButton(bool show);
    void EnableCallButton();
    void DisableCallButton();
    void EnableGameQuitButton();
    void DisableGameQuitButton();
    void EatButtonPressed();
    void EatButtonReleased();
    void DrinkButtonPressed();
    void DrinkButtonReleased();
    void PickUpPressed();
    void DropDownPressed();

    // ---- Button handlers ----
    void OnAttackPressed();
    void OnJumpPressed();
    void OnDoubleRunPressed();
    void OnDoubleRunReleased();
    void OnEatPressed() { EatButtonPressed(); }
    void OnEatReleased() { EatButtonReleased(); }
    void OnDrinkButtonPressed() { DrinkButtonPressed(); }
    void OnDrinkButtonReleased() { DrinkButtonReleased(); }
    void OnPickUpPressed() { PickUpPressed(); }
    void OnDropDownPressed() { DropDownPressed(); }
    void OnCallPressed();
    void OnChatPressed();
    void OnMenuPressed();
    void OnResumePressed();
    void OnSpecialAttackPressed() {}
    void OnInvincibilityPressed();
    void OnIceBallPressed();
    void OnFireballPressed();
    void OnLighteningPressed();
    void OnHealthPressed();
    void OnPoisonPressed();
    void OnPlasmaPressed();
    void OnSuperPressed();

    // The button of a spell, for the builder and the tests.
    Button* MagicButton(MagicType type) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeVitals();
    void UnsubscribeVitals();
    void CastSpell(MagicType type);
    static void SetButtonShown(const Ref<Button>& button, bool show);

    std::vector<ScopedConnection> vitalConnections_;
};

}  // namespace wk
