// HudPort: what the world's actors and the session change on the screen, and nothing
// more. UIController implements it; an actor reaches it through the session port's Hud()
// and never sees a widget. Lives as long as the scene's UI; hold it in a PortRef.
#pragma once

#include <string>

namespace wk {

class GameObject;

class ZrSlider;

class HudPort {
public:
    // ---- Vitals ----
    virtual void InitializeHealth(float health) = 0;
    // True when the bar ran empty.
    virtual bool ReduceHealth(float amount) = 0;
    virtual void RefillHealth() = 0;
    virtual void RefillWater() = 0;
    virtual void RefillHunger() = 0;
    virtual void RefillStamina() = 0;
    virtual void HealPlayerHealth(float amount) = 0;
    // Spends one frame's worth of running stamina; true while some is left.
    virtual bool DepleteStaminaBar() = 0;
    virtual void DepleteHunger() = 0;
    virtual ZrSlider* healthSlider() const = 0;

    // ---- HUD buttons ----
    virtual void ShowEatButton(bool show) = 0;
    virtual void ShowDrinkButton(bool show) = 0;
    virtual void ShowPickUpButton(bool show) = 0;
    virtual void ShowDropDownButton(bool show) = 0;
    virtual void EnableCallButton() = 0;
    virtual void DisableCallButton() = 0;
    virtual void DisableGameQuitButton() = 0;
    virtual void EnemyEatReleased() = 0;

    // ---- Read-outs ----
    virtual void UpdateGameUI() = 0;
    virtual void UpdateGameplayLevel() = 0;
    virtual void UpdateGameplayCurrencyText(int collectedCurrency) = 0;
    virtual void SetupScoreText() = 0;
    virtual void SetupChatItems(bool isChatAvailable) = 0;
    virtual void UpdateUpgradesUI() = 0;
    virtual void UpdateMenuUI() = 0;
    // The arena's clock, already formatted ("mm:ss").
    virtual void SetTimerText(const std::string& text) = 0;

    // ---- Messages ----
    virtual void SetMessageText(const std::string& text) = 0;
    virtual void ShowMessageText() = 0;
    virtual void HideMessageText() = 0;
    virtual void SetHelpText(const std::string& text) = 0;
    virtual void ShowHelpText() = 0;
    virtual void HideHelpText() = 0;

    // ---- Screens ----
    virtual void HidePopup() = 0;
    virtual void ShowGameOverItems() = 0;
    virtual void EnableGameUI() = 0;
    virtual void DisableGameUI() = 0;
    // The menu's own starts, as its buttons do them. False when the scene has no menu.
    virtual bool StartOfflineGame() = 0;
    virtual bool StartArenaGame() = 0;
    virtual bool ShowMoreGames() = 0;
    // A notice the player answers with OK, over the menu or the game (a repaired save).
    virtual void ShowNoticePopup(const std::string& text) = 0;
    // The corner map follows `target` (the player, once it is made).
    virtual void FollowOnMiniMap(GameObject& target) = 0;

protected:
    ~HudPort() = default;
};

}  // namespace wk
