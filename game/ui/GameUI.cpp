// GameUI: the HUD's bars, read-outs and buttons.
#include "game/ui/GameUI.h"

#include "game/content/Strings.h"
#include "game/creatures/Enemy.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/core/MagicSpellStock.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {

namespace {

// Drives the HUD: it feeds the vital bars, shows or hides the context and spell buttons, and turns
// presses into calls on the current player or controller. Player and controller are looked up at
// each use and may be null, as may the widgets, so most actions quietly do nothing when their
// target is absent. Init prepares the bars and then connects their events to the controller. After
// that Update drains hunger, refills stamina and completes eating, while CastSpell is the one path
// for all spell buttons.
ZrPlayer* CurrentPlayer() {
    GameController* gc = GameController::SharedController();
    return gc ? gc->player.get() : nullptr;
}

// False without a controller as well as in any state but started, so attack, jump and spells are
// ignored then.
bool SessionRunning() {
    GameController* gc = GameController::SharedController();
    return gc && gc->state == Constants::GameState::kGameStateStarted;
}

}  // namespace

void GameUI::SetButtonShown(const Ref<Button>& button, bool show) {
    if (Button* b = button.get()) b->gameObject().SetActive(show);
}

// Null means either that the button is not assigned or that the type has no case, so callers test
// the result. A new MagicType needs a case here and in CastSpell.
Button* GameUI::MagicButton(MagicType type) const {
    switch (type) {
        case MagicType::kInvincibility: return invincibilityButton.get();
        case MagicType::kIceBall: return iceBallButton.get();
        case MagicType::kFireball: return fireballButton.get();
        case MagicType::kLightening: return lighteningButton.get();
        case MagicType::kHealth: return healthButton.get();
        case MagicType::kPoison: return poisonButton.get();
        case MagicType::kPlasma: return plasmaButton.get();
        case MagicType::kSuper: return superButton.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Set-up and read-outs

void GameUI::Init() {
    if (messagesPanel) messagesPanel->Init();
    // Each session begins with thirst and hunger at 80 %.
    if (ZrSlider* thirst = thirstSlider.get()) {
        // The bar is filled first and then lowered, so the start level is one full bar less
        // kStartVitalLoss. Health is not set here; InitializeHealth does that.
        thirst->Init(1.0f);
        thirst->DecrementSliderValue(kStartVitalLoss);
    }
    if (ZrSlider* hunger = hungerSlider.get()) {
        hunger->Init(1.0f);
        hunger->DecrementSliderValue(kStartVitalLoss);
    }
    // Comes after the bars are lowered, so on a first Init that drop cannot reach these handlers.
    SubscribeVitals();
    SetButtonShown(drinkButton, false);
    SetButtonShown(eatButton, false);
    SetButtonShown(dropButton, false);
    SetButtonShown(pickUpButton, false);
    SetButtonShown(callButton, false);
    if (chatPanel) chatPanel->SetActive(false);
}

// Old connections are dropped first, so calling Init again does not make each event fire its
// handler twice. The handlers find the controller when they fire and hold no pointer to this HUD.
void GameUI::SubscribeVitals() {
    UnsubscribeVitals();
    auto empty = [] {
        if (GameController* gc = GameController::SharedController()) gc->SliderEmpty();
    };
    // Builds a handler that owns its text. The text is fixed at subscription, so a later change of
    // Controller::mainCharacter shows only after the next SubscribeVitals.
    auto warn = [](std::string text) {
        return [text = std::move(text)] {
            if (GameController* gc = GameController::SharedController()) gc->SliderLessThan20(text);
        };
    };
    if (ZrSlider* health = healthSlider.get()) {
        vitalConnections_.emplace_back(health->SliderEmpty.Subscribe(empty));
        vitalConnections_.emplace_back(health->SliderLessThan20.Subscribe(warn(LowHealthText())));
    }
    if (ZrSlider* thirst = thirstSlider.get()) {
        vitalConnections_.emplace_back(thirst->SliderEmpty.Subscribe(empty));
        // Thirst and hunger warn at the 30 mark, health at 20, yet all three reach the controller
        // through the same SliderLessThan20 call; only the text differs.
        vitalConnections_.emplace_back(thirst->SliderLessThan30.Subscribe(
            warn(Strings::Get("hud.ThirstyPrefix") + Controller::mainCharacter + Strings::Get("hud.ThirstySuffix"))));
    }
    if (ZrSlider* hunger = hungerSlider.get()) {
        vitalConnections_.emplace_back(hunger->SliderEmpty.Subscribe(empty));
        vitalConnections_.emplace_back(hunger->SliderLessThan30.Subscribe(
            warn(Strings::Get("hud.HungryPrefix") + Controller::mainCharacter + Strings::Get("hud.HungrySuffix"))));
    }
}

void GameUI::UnsubscribeVitals() { vitalConnections_.clear(); }

void GameUI::OnEnable() { UpdateUI(); }

void GameUI::OnDestroy() { UnsubscribeVitals(); }

// A spell button is visible only while its stock is above zero. This runs on each enable and after
// each use spent, so the last use hides its button.
void GameUI::UpdateUI() {
    for (MagicType type : AllValues<MagicType>()) {
        if (Button* b = MagicButton(type)) b->gameObject().SetActive(MagicSpellStock::GetMagicSpellCount(type) > 0);
    }
    UpdateGamePlayLevel();
}

void GameUI::UpdateGamePlayLevel() {
    const std::string level = std::to_string(Controller::GetLevel());
    for (const Ref<Text>& t : levelTexts) {
        if (Text* label = t.get()) label->SetText(level);
    }
}

void GameUI::UpdateGameplayCurrencyText(int collectedCurrency) {
    const int total = Controller::GetTotalCurrency();
    const int next = Controller::GetNextLevelValue();
    const int current = Controller::GetCurrentLevelValue();
    if (Text* label = currencyText.get()) label->SetText(std::to_string(total) + "/" + std::to_string(next));
    if (ProgressBar* bar = levelProgressSlider.get()) {
        // The bar shows progress within the current level: with a total of 150, a level start of
        // 100 and a next level at 200 it stands at 0.5 and the label reads 150/200. Going through
        // double keeps the subtraction from overflowing an int, and an empty or negative span
        // gives 0 instead of a division by zero.
        const double span = static_cast<double>(next) - current;
        bar->SetValue(span > 0.0 ? static_cast<float>((static_cast<double>(total) - current) / span) : 0.0f);
    }
    UpdatePointsCollectedUI(collectedCurrency);
}

void GameUI::UpdatePointsCollectedUI(int points) {
    if (Text* label = pointsCollectedUI.get()) label->SetText(PointsPrefix() + std::to_string(points));
}

// Only modes other than offline show a score, which starts again from 0 here.
void GameUI::SetupScoreText() {
    Text* label = scoreText.get();
    if (!label) return;
    if (Controller::gameModeType != GameModeType::kOffline) {
        label->SetText(std::string(ScorePrefix()) + "0");
        label->gameObject().SetActive(true);
    } else {
        label->gameObject().SetActive(false);
    }
}

void GameUI::SetupChatItems(bool /*isChatAvailable*/) { SetButtonShown(chatButton, false); }

// ---------------------------------------------------------------------------
// Every frame while the HUD is active

void GameUI::Update() {
    const float dt = Time::deltaTime();
    if (canDecreaseMeters) {
        if (ZrSlider* hunger = hungerSlider.get()) hunger->DecrementSliderValue(kHungerDrainPerSecond * dt);
    }
    // Refilling does not stop during a run, so the net drain while DepleteStaminaBar is called
    // each frame is the run cost less this gain.
    if (ProgressBar* stamina = staminaSlider.get(); stamina && stamina->value() < 1.0f) {
        stamina->SetValue(stamina->value() + kStaminaRegenPerSecond * dt);
    }
    Button* eat = eatButton.get();
    ProgressBar* progress = eatProgressBar.get();
    if (eat && progress && eat->gameObject().activeSelf()) {
        if (progress->value() < 1.0f && isEatButtonPressed)
            progress->SetValue(progress->value() + kEatFillPerSecond * dt);
        // EatButtonReleased empties the bar, which is what makes completion happen once; otherwise
        // it would repeat on every frame the button stayed visible. It also clears the pressed
        // flag, so another meal needs a new press. Listeners are told last and see the state
        // already reset.
        if (progress->value() >= 1.0f) {
            if (ZrPlayer* p = CurrentPlayer()) p->EatComplete(true, nullptr, nullptr);
            EatButtonReleased();
            onEatComplete.Raise();
        }
    }
}

// ---------------------------------------------------------------------------
// Vitals

void GameUI::InitializeHealth(float health) {
    if (ZrSlider* s = healthSlider.get()) s->Init(health);
}

// Passes on the slider's own answer, or false when there is no slider.
bool GameUI::ReduceHealth(float amount) {
    ZrSlider* s = healthSlider.get();
    return s ? s->DecrementSliderValue(amount) : false;
}

void GameUI::RefillHealth() {
    if (ZrSlider* s = healthSlider.get()) s->Refill();
}

void GameUI::RefillWater() {
    if (ZrSlider* s = thirstSlider.get()) s->Refill();
}

void GameUI::RefillHunger() {
    if (ZrSlider* s = hungerSlider.get()) s->Refill();
}

void GameUI::RefillStamina() {
    if (ProgressBar* bar = staminaSlider.get()) bar->SetValue(1.0f);
}

void GameUI::HealPlayerHealth(float amount) {
    if (ZrSlider* s = healthSlider.get()) s->IncrementCurrentHealth(amount);
}

// Removes half of what is left, not half of the full bar: 0.8 becomes 0.4, and a second call makes
// it 0.2.
void GameUI::DepleteHunger() {
    if (ZrSlider* s = hungerSlider.get()) s->DecrementSliderValue(s->CurrentValue() * 0.5f);
}

void GameUI::DepleteWater() {
    if (ZrSlider* s = thirstSlider.get()) s->DecrementSliderValue(s->CurrentValue() * 0.5f);
}

// Meant to be called once per frame of running, since the cost is scaled by the frame time. The
// result tells whether any stamina remains after paying; without a bar it is false.
bool GameUI::DepleteStaminaBar() {
    ProgressBar* bar = staminaSlider.get();
    if (!bar) return false;
    bar->SetValue(bar->value() - kStaminaRunCostPerSecond * Time::deltaTime());
    return bar->value() > 0.0f;
}

// ---------------------------------------------------------------------------
// Context buttons

void GameUI::ShowEatButton(bool show) {
    if (!eatButton) return;
    if (show) {
        if (ProgressBar* p = eatProgressBar.get()) p->SetValue(0.0f);
    } else {
        isEatButtonPressed = false;
    }
    SetButtonShown(eatButton, show);
}

void GameUI::ShowDrinkButton(bool show) {
    if (!drinkButton) return;
    SetButtonShown(drinkButton, show);
    // Hiding counts as a release, so a drink in progress ends even if the finger is still down.
    if (!show) DrinkButtonReleased();
}

// Outside offline mode the call changes nothing, and Init has already hidden the button.
// ShowDropDownButton follows the same rule.
void GameUI::ShowPickUpButton(bool show) {
    if (Controller::gameModeType != GameModeType::kOffline) return;
    SetButtonShown(pickUpButton, show);
}

void GameUI::ShowDropDownButton(bool show) {
    if (Controller::gameModeType != GameModeType::kOffline) return;
    SetButtonShown(dropButton, show);
}

void GameUI::EnableCallButton() { SetButtonShown(callButton, true); }
void GameUI::DisableCallButton() { SetButtonShown(callButton, false); }
void GameUI::EnableGameQuitButton() { SetButtonShown(gameQuitButton, true); }
void GameUI::DisableGameQuitButton() { SetButtonShown(gameQuitButton, false); }

// Eating and drinking share StartDrink, with true for eating. The flag set here lets Update fill
// the bar, and the eaten enemy's setting is turned off until EatButtonReleased turns it back on.
void GameUI::EatButtonPressed() {
    PlayButtonClickSound();
    isEatButtonPressed = true;
    if (ZrPlayer* p = CurrentPlayer()) {
        p->StartDrink(true);
        if (p->eatingEnemy) p->SetEatingEnemyBeEaten(false);
    }
}

// Letting go early loses the progress made, as the bar returns to zero. Update also calls this
// once a meal is complete.
void GameUI::EatButtonReleased() {
    isEatButtonPressed = false;
    if (ProgressBar* progress = eatProgressBar.get()) progress->SetValue(0.0f);
    if (ZrPlayer* p = CurrentPlayer()) {
        p->EndDrink();
        if (p->eatingEnemy) p->SetEatingEnemyBeEaten(true);
    }
}

void GameUI::DrinkButtonPressed() {
    PlayButtonClickSound();
    isDrinkButtonPressed = true;
    if (ZrPlayer* p = CurrentPlayer()) p->StartDrink(false);
}

void GameUI::DrinkButtonReleased() {
    isDrinkButtonPressed = false;
    if (ZrPlayer* p = CurrentPlayer()) p->EndDrink();
}

// Carrying food replaces the eat and pick-up buttons with the drop button. The HUD is switched
// before the player is told, so any button change made by PickedUpFood has the last word.
void GameUI::PickUpPressed() {
    PlayButtonClickSound();
    ShowEatButton(false);
    ShowPickUpButton(false);
    ShowDropDownButton(true);
    if (ZrPlayer* p = CurrentPlayer()) p->PickedUpFood();
}

void GameUI::DropDownPressed() {
    PlayButtonClickSound();
    ShowDropDownButton(false);
    if (ZrPlayer* p = CurrentPlayer()) p->DroppedFood();
}

// ---------------------------------------------------------------------------
// Action buttons

void GameUI::OnAttackPressed() {
    PlayButtonClickSound();
    // Tested after the click sound, so a press is heard even when no session is running.
    if (!SessionRunning()) return;
    if (ZrPlayer* p = CurrentPlayer()) p->Attack();
}

void GameUI::OnJumpPressed() {
    PlayButtonClickSound();
    if (!SessionRunning()) return;
    if (ZrPlayer* p = CurrentPlayer()) p->Jump();
}

void GameUI::OnDoubleRunPressed() {
    if (ZrPlayer* p = CurrentPlayer()) p->StartDoubleRun();
}

// Has no session test, so a run begun earlier can still be ended after the session stops.
void GameUI::OnDoubleRunReleased() {
    if (ZrPlayer* p = CurrentPlayer()) p->EndDoubleRun();
}

void GameUI::OnCallPressed() {
    PlayButtonClickSound();
    if (GameController* gc = GameController::SharedController()) gc->AskForHelp();
}

void GameUI::OnChatPressed() {
    PlayButtonClickSound();
    if (chatPanel) chatPanel->SetActive(true);
}

void GameUI::OnMenuPressed() {
    PlayButtonClickSound();
    // Hiding the HUD stops its Update, but the rest of this method still runs. The controller is
    // told last, when the menu has been notified and the press counted.
    gameObject().SetActive(false);
    if (inGameMiniMapCanvasObj) inGameMiniMapCanvasObj->SetActive(false);
    if (menuUI) menuUI->OnGameMenuPressed();
    Controller::AddMenuPress();
    if (GameController* gc = GameController::SharedController()) gc->MenuPressed();
}

void GameUI::OnResumePressed() {
    GameController* gc = GameController::SharedController();
    // A session already running is left alone, so its time scale is not overwritten.
    if (gc && gc->state != Constants::GameState::kGameStateStarted) {
        gc->state = Constants::GameState::kGameStateStarted;
        Time::SetTimeScale(1.0f);
    }
}

// ---------------------------------------------------------------------------
// Magic buttons: a press in a running session spends one use, then casts.

void GameUI::CastSpell(MagicType type) {
    PlayButtonClickSound();
    if (!SessionRunning()) return;
    ZrPlayer* p = CurrentPlayer();
    // Tested before the stock is touched, so pressing again while invincible costs nothing.
    if (type == MagicType::kInvincibility && p && p->isInvincible) return;
    if (MagicSpellStock::GetMagicSpellCount(type) <= 0) {
        UpdateUI();  // a stale button: nothing left to spend
        return;
    }
    // The use is spent and the buttons refreshed before the cast: with a stock of 1 the count
    // drops to 0 and the button is hidden by the time the spell starts.
    MagicSpellStock::UpdateMagicSpellCount(type, -1);
    UpdateUI();
    if (!p) return;
    switch (type) {
        case MagicType::kInvincibility: p->ApplyInvincibility(); break;
        case MagicType::kIceBall: p->ThrowIceBall(); break;
        case MagicType::kFireball: p->ThrowFireball(); break;
        case MagicType::kLightening: p->ApplyThunderbolt(); break;
        case MagicType::kHealth: p->ApplyHealth(); break;
        case MagicType::kPoison: p->ApplyPoison(); break;
        case MagicType::kPlasma: p->ApplyPlasma(); break;
        case MagicType::kSuper: p->ApplySuper(); break;
    }
}

// The handlers below only name their spell; sound, session test and spending all belong to
// CastSpell.
void GameUI::OnInvincibilityPressed() { CastSpell(MagicType::kInvincibility); }
void GameUI::OnIceBallPressed() { CastSpell(MagicType::kIceBall); }
void GameUI::OnFireballPressed() { CastSpell(MagicType::kFireball); }
void GameUI::OnLighteningPressed() { CastSpell(MagicType::kLightening); }
void GameUI::OnHealthPressed() { CastSpell(MagicType::kHealth); }
void GameUI::OnPoisonPressed() { CastSpell(MagicType::kPoison); }
void GameUI::OnPlasmaPressed() { CastSpell(MagicType::kPlasma); }
void GameUI::OnSuperPressed() { CastSpell(MagicType::kSuper); }

}  // namespace wk
