// GameController: the hub of one game session in the game scene. It owns the session
// state (not started, started, paused, ended), runs the start-up sequence, spawns the
// player of the build's skin, relays the on-screen joystick, turns points, empty vital
// bars, purchases and arena results into store updates, messages and endings, and
// reloads the scene to restart or go back to the menu. The menu is an overlay of the
// same scene, so every ending is a reload; `restartType` carries the choice across it.
//
// Lives as long as the game scene. Other components reach it through sharedInstance,
// which the first controller of a scene takes and releases when it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/core/Constants.h"
#include "game/core/GameEnums.h"
#include "game/core/HudPort.h"
#include "game/core/PortRef.h"
#include "game/core/SessionPort.h"

namespace wk {

class Camera;
class BossAndClanController;
class EffectsHandler;
class Enemy;
class EnemyGenerator;
class FadeInFadeOut;
class GameObject;
class Joystick;
class Light;
class PlayerSpawnPoint;
class SurpriseObjectController;
class TutorialController;
class Toggle;
class UIController;
class ZrPlayer;

class GameController : public Behaviour, public SessionPort {
public:
    GameController();
    ~GameController() override;

    // ---- Process-wide ----
    // The live controller; null between scenes.
    static Ref<GameController> sharedInstance;
    // What the next scene start does by itself; back to kNone after every start.
    static inline RestartType restartType = RestartType::kNone;
    static GameController* SharedController() { return sharedInstance.get(); }

    // Texts of the session's own notices.
    static const std::string& LevelUpText() { return Strings::Get("session.LevelUp"); }
    static const std::string& OfflineStartText() { return Strings::Get("session.OfflineStart"); }
    static const std::string& OutOfTimeText() { return Strings::Get("session.OutOfTime"); }
    static const std::string& KnockedOutText() { return Strings::Get("session.KnockedOut"); }
    static const std::string& HelpOnText() { return Strings::Get("session.HelpOn"); }
    static const std::string& NoFamilyText() { return Strings::Get("session.NoFamily"); }
    static constexpr const char* kOfflineGameStartKey = "OfflineGameStart";

    // ---- Scene references (template values; absent optional ones skip their step) ----
    PortRef<HudPort> uiController;  // the scene's UIController
    Ref<EnemyGenerator> enemyGenerator;
    std::vector<PlayerSpawnPoint*> spawnPoints;
    Ref<Joystick> joystick;
    Vec2 joystickMultiplier{40.0f, 12.0f};
    Ref<Light> shadowsLight;
    Ref<Camera> cutSceneCamera;
    Ref<GameObject> menuUITransform;  // root of the menu overlay; active = menu showing
    Ref<GameObject> menuUI;
    Ref<GameObject> gameUI;
    Ref<GameObject> defaultUI;
    Ref<GameObject> miniMap;
    Ref<GameObject> fullMiniMap;
    Ref<Toggle> mapToggle;
    Ref<GameObject> magicItemsParent;
    Ref<GameObject> resetBossesRectTransform;
    Ref<Behaviour> arrow;  // the HUD's guide arrow; hidden with the message label
    Ref<FadeInFadeOut> fadeInfadeOut;
    Ref<SurpriseObjectController> surpriseObjectController;  // optional
    Ref<BossAndClanController> bossAndClanController;        // the open world's boss ladder
    Ref<TutorialController> tutorialController;              // the one-time hints; optional

    // ---- Run-time state ----
    Constants::GameState state = Constants::GameState::kGameStateNotStarted;
    Ref<ZrPlayer> player;
    Ref<EffectsHandler> effectsHandler;  // the scene's effects (found when the player is set up)
    bool isGameStarted = false;
    bool isUsingControls = false;
    int collectedCurrency = 0;
    int prevLevel = 0;
    bool isSliderEmptyCalled = false;
    bool isShowingMap = false;
    int achLabelShowCount = 0;
    int helpLabelShowCount = 0;
    int lowEnergyShowCount = 0;
    ReskinGameType currentSkin = ReskinGameType::Mossgrove;
    float newEffectYAddValue = 0.0f;
    float extraLightIntensity = 0.0f;

    Event<bool> onInitPlayer;  // bool: online game
    Event<Vec2> onMove;        // scaled joystick vector

    // ---- Properties ----
    Constants::GameState GameState() const { return state; }
    bool CanInteract() const override { return state == Constants::GameState::kGameStateStarted; }
    bool HasGameStarted() const override { return state != Constants::GameState::kGameStateNotStarted; }
    bool UsingControls() const override { return isUsingControls; }
    bool SteeringByKeys() const override;
    bool ShowingMap() const { return isShowingMap; }
    void SetShowingMap(bool showing) { isShowingMap = showing; }
    ReskinGameType CurrentSkin() const { return currentSkin; }
    void SetCurrentSkin(ReskinGameType skin) { currentSkin = skin; }
    float NewEffectYAddValue() const override { return newEffectYAddValue; }
    void SetNewEffectYAddValue(float v) { newEffectYAddValue = v; }
    float ExtraLightIntensity() const { return extraLightIntensity; }
    void SetExtraLightIntensity(float v) { extraLightIntensity = v; }

    // ---- The session port ----
    ZrPlayer* Player() const override;
    HudPort* Hud() const override { return uiController.get(); }
    EnemyGenerator* Enemies() const override;
    EffectsHandler* Effects() const override;
    Camera* CutSceneCamera() const override;
    GameObject* MagicItemsParent() const override { return magicItemsParent.get(); }
    Event<bool>& OnInitPlayer() override { return onInitPlayer; }
    Event<Vec2>& OnMove() override { return onMove; }
    void CountKill() override;
    void FadeThrough(std::function<void()> whenCovered) override;
    void RestartInOpenWorld() override;
    void CheckForTutorial(const std::string& name, bool shouldPauseGame) override;

    // ---- Session ----
    void PauseGame(bool isPaused);
    void PauseGameAfterDelay();
    void ChangeQuality(bool reScaleUI);
    void CheckToAutoStartGame();
    void InitializePlayer();
    void InitializeItems(ZrPlayer* newPlayer, bool isOnlineGame);
    // Starts the boss ladder with the player, in the offline world outside the arena.
    void SetBossAndClanController();
    void UpdateData(int val, int type = 0, int extra = 0) override;  // val: points already paid (Rewards)
    void Handle_OnPurchaseComplete(bool success, std::string_view productId, std::string_view error);
    void CheckForReward(std::string_view productId);

    // ---- Endings ----
    void SliderEmpty() override;
    void ShowGameOverItems(int stars);
    void ShowGameOverItemsAndAd() { ShowGameOverItems(-1); }
    void UpdateGameOverUI();
    void ShowBattlesGameWon();
    void ShowBattlesWonAfterDelay();
    void ShowBattlesGameOverItems();
    void GoBackToMainMenu();
    void RestartPressed();
    void HomePressed();
    void UpgradesPressed() { HomePressed(); }
    void LoadLevel(std::string_view name);

    // ---- Menu, map and editor ----
    void MenuPressed();
    void MapPressed();
    void ShowEditScreen();
    void HideEditScreen();

    // ---- Player ----
    void RefillEnergy() override;
    void RefillWater();
    void RefillEverything();
    void HealPlayer(float amount);
    void StartFly();
    void EndFly();
    void StopJoystickMovement() override;
    void AskForHelp();

    // ---- Creatures ----
    // A creature's removal, forwarded to the population.
    void ReduceEnemies(Enemy* enemy) override;
    // Starts the population (the menu's play does, outside the arena).
    void CallEnemyGenerator();

    // ---- Message routines (the central message label and the help label) ----
    void ShowMessage(const std::string& text, float delay) override;
    void ShowTipText(const std::string& text, float delay) override;
    void HideMessageLabel();
    void ShowAchNotification(const std::string& text, int blinkCount) override;
    void SliderLessThan20(const std::string& text);
    void ShowLowEnergyLabel();
    void HideLowEnergyLabel();
    void ShowTaskNotification(const std::string& text, int blinkCount);
    void ShowTaskText(const std::string& text) override { ShowTaskNotification(text, 5); }
    void RemoveHelpLabel();

    // Joystick handlers (subscribed at creation).
    void On_JoystickMoveStart();
    void On_JoystickMove(Vec2 move);
    void On_JoystickMoveEnd();
    // The call key with no family member to hear it: a short notice instead of silence.
    void AnswerCallWithoutFamily();

    // Whether a blink sequence of the message / help label is running.
    bool IsShowingLabelBlink() const;
    bool IsShowingHelpLabelBlink() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSaveRepairOnce();
    bool arenaGame_ = false;  // the running game's animal was made for the arena
    Sequence LoadingSequence();
    Sequence StartGameSequence();
    // One blink step of the message label (`ShowLabel`) and of the help label
    // (`ShowHelpLabel`); each starts the next step until its counter runs out.
    Sequence ShowLabel(bool show);
    void CallLabelAgain(bool show);
    Sequence ShowHelpLabel(bool show);
    void CallHelpLabelAgain(bool show);
    void StopLabelBlink();
    void StopHelpLabelBlink();

    ScopedConnection purchaseConnection_;  // the store's answers, while enabled
    SequenceId showLabelSequence_ = 0;
    SequenceId showHelpLabelSequence_ = 0;
};

}  // namespace wk
