// GameController: session state, start-up, the player's arrival, points, endings,
// reloads (the HUD's message labels are in GameControllerMessages.cpp).
#include "game/session/GameController.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Controller.h"
#include "game/content/GameData.h"
#include "game/content/Strings.h"
#include "game/session/BattlesController.h"
#include "game/core/NumberFormat.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/creatures/BossAndClanController.h"
#include "game/player/EffectsHandler.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/SmoothFollow.h"
#include "game/player/SurpriseObjectController.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/FadeInFadeOut.h"
#include "game/session/SessionStats.h"
#include "game/session/TutorialController.h"
#include "game/services/StoreService.h"
#include "game/core/MagicSpellStock.h"

namespace wk {

namespace {

// The two loading waits run back to back, so the state turns to started 1.0 + 4.5 = 5.5 seconds
// after Start.
constexpr float kLoadingFirstWait = 1.0f;
constexpr float kLoadingSecondWait = 4.5f;
// Shorter than the 5.5 seconds of loading, so a pause behind the menu is set while the loading
// sequence is still waiting.
constexpr float kPauseAfterStart = 0.5f;
// Counted from the end of InitializeItems, which has set the player that the ladder needs.
constexpr float kBossLadderDelay = 0.4f;
// Shared by the ending messages and the step that follows them, so an arena message stays up until
// the scene reloads.
constexpr float kEndingDelay = 3.0f;
// Compared with the count returned for this game start: a count of 5 still shows the message, 6
// does not.
constexpr int kOfflineStartMessageGames = 5;
constexpr int kOfflineStartBlinks = 20;
constexpr int kLevelUpBlinks = 5;
constexpr float kHelpLabelSeconds = 2.0f;
constexpr float kNoFamilyNoticeSeconds = 2.0f;


}  // namespace

Ref<GameController> GameController::sharedInstance;

GameController::GameController() = default;
GameController::~GameController() = default;

// ---------------------------------------------------------------------------
// Lifecycle

void GameController::Awake() {
    // The boot scene stops time while it loads this scene.
    Time::SetTimeScale(1.0f);
    // The first controller keeps the slot; a later one leaves it alone, and OnDestroy frees it
    // only for its holder.
    if (!sharedInstance) sharedInstance = this;
    SessionPort::Bind(this);
    // A scene without a joystick skips these subscriptions. The start event carries no vector, so
    // its handler reads the stick's value itself, while the move handler gets the vector as an
    // argument.
    if (Joystick* stick = joystick.get()) {
        Listen(stick->onStart, [this] { On_JoystickMoveStart(); });
        Listen(stick->onMove, [this](Vec2 v) { On_JoystickMove(v); });
        Listen(stick->onEnd, [this] { On_JoystickMoveEnd(); });
    }
    // Only a refused "Howl" gets an answer here. AnswerCallWithoutFamily then checks whether the
    // missing family is really the reason.
    Listen(ActionBindings::onRefused(), [this](const std::string& action) {
        if (action == "Howl") AnswerCallWithoutFamily();
    });
}

void GameController::Start() {
    // The store and the quality setting (unused assets are freed by the scene load).
    Controller::Init();
    // Puts the current setting through its setter again before ChangeQuality reads it to choose
    // the shadows.
    Controller::SetQuality(Controller::GetQuality());
    ChangeQuality(true);

    // A fresh session's counters and read-outs.
    isUsingControls = false;
    achLabelShowCount = 0;
    collectedCurrency = 0;
    helpLabelShowCount = 0;
    if (uiController) uiController->UpdateGameplayLevel();
    // Has to come before UpdateData, which compares the level with prevLevel. With the initial 0
    // still in place, a player at level 3 would get a level-up notice at every scene start.
    prevLevel = Controller::GetLevel();
    UpdateData(0, 0, 0);

    // The world becomes interactive 5.5 s after start, menu or not.
    state = Constants::GameState::kGameStateNotStarted;
    StartSequence(LoadingSequence());

    // The camera's opening waits for the player.
    // (The follow camera is found by its component: the menu's stage camera may be the
    // one drawing now.)
    if (auto* zr = engine().FindObjectOfType<ZrCamera>()) zr->RegisterForPlayerInitEvent();

    // A start from the menu pauses behind it; a restart skips the menu.
    Invoke("PauseGameAfterDelay", kPauseAfterStart, [this] { PauseGameAfterDelay(); });
    // Runs after the counters and state are reset, so a game started from here is not wiped by
    // them. The pause queued above looks at the menu only when it fires, so a restart that has
    // hidden the menu by then is not paused.
    CheckToAutoStartGame();
    ShowSaveRepairOnce();
}

void GameController::ShowSaveRepairOnce() {
    // A repaired save is told on screen once per launch, not only in the log: the player
    // should know when some progress could not be brought back.
    static bool shown = false;
    const std::string& notice = PreferenceStore::Current().LastRepairNotice();
    // An empty notice leaves the flag unset, so a repair reported later in the same launch can
    // still be shown at a following scene start. The flag is static and so survives scene reloads.
    if (shown || notice.empty()) return;
    shown = true;
    std::string text = Strings::Get("session.SaveRepaired");
    text += '\n';
    text += notice;
    if (HudPort* hud = uiController.get()) hud->ShowNoticePopup(text);
}

void GameController::OnEnable() {
    // The store's event is static and outlives this scene, while the handler captures this
    // controller. The connection is kept so that OnDisable can cut it, and enabling again
    // subscribes anew.
    purchaseConnection_ = StoreService::onPurchaseComplete.Subscribe(
        [this](bool success, const std::string& productId, const std::string& error) {
            Handle_OnPurchaseComplete(success, productId, error);
        });
}

void GameController::OnDisable() { purchaseConnection_.Disconnect(); }

// Drops everything that could still call into this controller: the player listeners, the delayed
// calls, the shared instance and the session port. The shared instance is released only if it is
// this controller, so destroying a second one does not take the first out of reach.
void GameController::OnDestroy() {
    onInitPlayer.Clear();
    CancelInvoke();
    if (sharedInstance.get() == this) sharedInstance.reset();
    SessionPort::Unbind(this);
}

Sequence GameController::LoadingSequence() {
    co_await WaitSeconds{kLoadingFirstWait};
    StartSequence(StartGameSequence());
}

// Writes the state without looking at its current value, so a pause set at 0.5 seconds gives way
// to started at 5.5 seconds. CanInteract, and with it the joystick relay, opens at that moment.
Sequence GameController::StartGameSequence() {
    co_await WaitSeconds{kLoadingSecondWait};
    state = Constants::GameState::kGameStateStarted;
}

// ---------------------------------------------------------------------------
// Session

void GameController::PauseGame(bool isPaused) {
    // Pausing changes only the state and leaves the time scale as it is. Resuming also puts the
    // scale back to 1, which ends a slowdown or stop set elsewhere.
    if (isPaused) {
        state = Constants::GameState::kGameStatePaused;
    } else {
        state = Constants::GameState::kGameStateStarted;
        Time::SetTimeScale(1.0f);
    }
}

void GameController::PauseGameAfterDelay() {
    // The menu is tested when the delay ends, not when the call is queued, so a game begun within
    // that half second keeps its state.
    if (menuUITransform && menuUITransform->activeSelf()) state = Constants::GameState::kGameStatePaused;
}

void GameController::ChangeQuality(bool /*reScaleUI*/) {
    if (Light* light = shadowsLight.get()) {
        // Quality 0 gets soft shadows; any other value turns the shadows off.
        light->shadows = Controller::GetQuality() == 0 ? LightShadows::Soft : LightShadows::None;
    }
}

// Carries out the choice that the static restartType brought across the scene reload, then clears
// it. With kNone nothing is started.
void GameController::CheckToAutoStartGame() {
    switch (restartType) {
        case RestartType::kMoreGames:
            if (HudPort* hud = uiController.get()) hud->ShowMoreGames();
            break;
        case RestartType::kBattles:
            if (auto* battles = engine().FindObjectOfType<BattlesController>()) {
                // The level number is a static of BattlesController, so it is still there after
                // the reload.
                battles->Init(BattlesController::lastLevelNumber);
            } else {
                Log::Info("GameController: no arena in this scene; the menu shows instead");
            }
            break;
        case RestartType::kOffline:
            // Must be cleared before the game starts, because InitializePlayer copies this flag to
            // decide whether the animal belongs to the arena.
            Controller::isBattlesMode = false;
            // A missing HUD and a HUD that answers false end in the same warning; the menu is then
            // left as it is.
            if (HudPort* hud = uiController.get(); !hud || !hud->StartOfflineGame()) {
                Log::Warning("GameController: a retry asked for a game, but the scene has no menu to start it");
            }
            break;
        case RestartType::kNone: break;
    }
    // Used up once. Without this, the next plain reload, such as the one after an ending, would
    // start the same choice again.
    restartType = RestartType::kNone;
}

// Checks for a running game and for the skin's template first, then creates the animal, fills the
// health bar, wires the animal into the scene and counts the game start. An early return leaves
// the start uncounted.
void GameController::InitializePlayer() {
    // One animal per game: a start pressed while a game runs (the menu over a running game)
    // goes back to that game instead of adding a second animal.
    if (player) {
        // The open world asked for while the arena runs: a fresh open-world game, as from launch.
        if (arenaGame_ && !Controller::isBattlesMode) {
            // Reached only when the running animal was made for the arena and the mode is now open
            // world. With an open-world animal, or with the arena still chosen, the running game
            // is simply kept.
            Log::Info("GameController: the open world picked during an arena level; the scene reloads into it");
            RestartInOpenWorld();
            return;
        }
        Log::Info("GameController: a game is already running; its animal is kept and no second one is made");
        return;
    }
    // Remembers the mode at creation. The global flag can change while this game runs, and the
    // comparison above needs to know what the animal was made for.
    arenaGame_ = Controller::isBattlesMode;
    const std::string path = std::string(NameOf(currentSkin)) + "/Player";
    if (!Resources::HasTemplate(path)) {
        Log::Error(Str() << "GameController: no player template at '" << path
                         << "'; register it with Resources::RegisterTemplate. The game stays in the menu state");
        return;
    }
    GameObject* instance = Resources::Instantiate(path);
    if (!instance) return;
    instance->transform().SetLocalScale(Vec3{1.0f});
    // The offline player uses the HUD's bars; templates here carry no online health bar.

    if (magicItemsParent) magicItemsParent->SetActive(true);
    // The player's strength from the store sets up the health bar, before InitializeItems
    // announces the player to its listeners.
    if (uiController) uiController->InitializeHealth(static_cast<float>(Controller::GetStrength()));

    ZrPlayer* newPlayer = instance->GetComponent<ZrPlayer>();
    if (!newPlayer) {
        Log::Error(Str() << "GameController: the template '" << path << "' has no ZrPlayer on its root");
        return;
    }
    InitializeItems(newPlayer, false);
    // SetBossAndClanController checks the mode and the player again when it fires, so a change
    // within the 0.4 seconds is respected.
    Invoke("SetBossAndClanController", kBossLadderDelay, [this] { SetBossAndClanController(); });

    const int games = Controller::AddOfflineGameStart();
    if (games <= kOfflineStartMessageGames) ShowAchNotification(OfflineStartText(), kOfflineStartBlinks);
}

// Connects a new animal to the scene. The order matters: player, spawn points, cameras and effects
// are set before onInitPlayer is raised, so listeners can already use Player() and Effects().
// isGameStarted becomes true only after those listeners have been called.
void GameController::InitializeItems(ZrPlayer* newPlayer, bool isOnlineGame) {
    if (!newPlayer) return;
    player = newPlayer;
    newPlayer->spawnPoints.assign(spawnPoints.begin(), spawnPoints.end());

    GameObject& playerObject = newPlayer->gameObject();
    if (uiController) uiController->FollowOnMiniMap(playerObject);
    // The follow camera is optional; when present, the same animal is both the object it follows
    // and the one it looks at.
    if (auto* follow = engine().FindObjectOfType<SmoothFollow>()) {
        follow->target = &playerObject;
        follow->lookAtTransform = &playerObject;
    }

    if (Camera* cam = Camera::main()) {
        // The main camera rides on the animal during the game with its own listener off.
        // GoBackToMainMenu undoes both steps, so a change here needs its counterpart there.
        if (auto* listener = cam->GetComponent<AudioListener>()) listener->SetEnabled(false);
        cam->transform().SetParent(&playerObject.transform(), true);
    }

    // The scene's own effects holder, not the one the player carries.
    effectsHandler.reset();
    // Takes the first holder that is not below the player in the hierarchy. If there is none, the
    // reference stays empty and Effects() returns null.
    for (EffectsHandler* fx : engine().FindObjectsOfType<EffectsHandler>())
        if (!fx->transform().IsChildOf(playerObject.transform())) {
            effectsHandler = fx;
            break;
        }

    onInitPlayer.Raise(isOnlineGame);
    isGameStarted = true;

    // Surprise objects belong to the open world; an arena game leaves them uninitialised.
    if (SurpriseObjectController* surprises = surpriseObjectController.get(); surprises && !Controller::isBattlesMode)
        surprises->Init();

    if (uiController) {
        uiController->SetupScoreText();
        // No chat service is connected to this game.
        uiController->SetupChatItems(false);
    }
}

void GameController::SetBossAndClanController() {
    if (Controller::gameModeType != GameModeType::kOffline || Controller::isBattlesMode) return;
    BossAndClanController* ladder = bossAndClanController.get();
    ZrPlayer* p = player.get();
    if (ladder && p) ladder->Init(&p->transform());
}

// Adds to this session's counter and refreshes the read-outs; it pays nothing into the store. With
// 120 collected, a value of 30 shows 150, and a value of 0 only redraws and checks the level.
void GameController::UpdateData(int val, int /*type*/, int /*extra*/) {
    collectedCurrency += val;
    if (uiController) uiController->UpdateGameplayCurrencyText(collectedCurrency);

    const int level = Controller::GetLevel();
    if (uiController) uiController->UpdateGameplayLevel();
    // prevLevel follows upwards only, so each new level is announced once. A jump from 3 to 5 in
    // one update gives a single notice.
    if (level > prevLevel) {
        prevLevel = level;
        ShowAchNotification(LevelUpText(), kLevelUpBlinks);
    }
}

// Rewards are granted on success only. A failure with an empty error text is not logged, and the
// popup is hidden whatever the result.
void GameController::Handle_OnPurchaseComplete(bool success, std::string_view productId, std::string_view error) {
    if (success) {
        CheckForReward(productId);
    } else if (!error.empty()) {
        Log::Info(Str() << "GameController: purchase of '" << productId << "' did not complete: " << error);
    }
    if (uiController) uiController->HidePopup();
}

// Product ids must match exactly, including case. An unknown id grants nothing and returns before
// the read-outs are refreshed.
void GameController::CheckForReward(std::string_view productId) {
    if (productId == "PACK_1") {
        Controller::UpdateCurrency(Controller::inApp1Points);
    } else if (productId == "PACK_2") {
        Controller::UpdateCurrency(Controller::inApp2Points);
    } else if (productId == "PACK_3") {
        Controller::UpdateCurrency(Controller::inApp3Points);
    } else if (productId == "VALUE_PACK") {
        Controller::PurchaseRemoveAds();
        // Goes through the enum's values instead of naming spells, so the pack is not tied to a
        // written list here.
        for (MagicType type : AllValues<MagicType>()) MagicSpellStock::Unlock(type);
    } else {
        Log::Info(Str() << "GameController: unknown product '" << productId << "' grants nothing");
        return;
    }
    if (uiController) uiController->UpdateMenuUI();
    // The zero redraws the read-outs and repeats the level check without counting bought points as
    // collected in this session.
    UpdateData(0, 0, 0);
}

// ---------------------------------------------------------------------------
// Endings

void GameController::SliderEmpty() {
    // Several bars or the arena clock may report empty, but only the first report ends the game.
    // The flag starts false in each new controller, so the reload after an ending resets it.
    if (isSliderEmptyCalled) return;
    isSliderEmptyCalled = true;
    if (ZrPlayer* p = player.get()) p->Die(-1);

    // An online game goes no further than the animal's death here; the endings below are for the
    // other modes.
    if (Controller::gameModeType == GameModeType::kOnline) return;
    if (uiController) uiController->DisableGameQuitButton();

    if (!Controller::isBattlesMode) {
        Invoke("ShowGameOverItemsAndAd", kEndingDelay, [this] { ShowGameOverItemsAndAd(); });
        return;
    }
    // Arena: the clock running out leaves health above 0.
    ZrSlider* health = uiController ? uiController->healthSlider() : nullptr;
    // Tells the two arena losses apart. With 35 health left the clock must have run out; at 0, or
    // with no health slider, the player counts as knocked out.
    const bool outOfTime = health && health->CurrentValue() > 0.0f;
    auto* battles = engine().FindObjectOfType<BattlesController>();
    if (battles) battles->GameOver();
    ShowMessage(outOfTime ? OutOfTimeText() : KnockedOutText(), kEndingDelay);
    if (battles) outOfTime ? battles->PlayOutOfTimeSound() : battles->PlayLostSound();
    // Uses the same 3 seconds as the message above, so the text can be read before the scene
    // reloads.
    Invoke("ShowBattlesGameOverItems", kEndingDelay, [this] { ShowBattlesGameOverItems(); });
}

void GameController::ShowGameOverItems(int /*stars*/) {
    // A second call finds the state already ended and changes nothing. The ended state also makes
    // CanInteract false, which stops the joystick relay.
    if (state == Constants::GameState::kGameStateEnded) return;
    state = Constants::GameState::kGameStateEnded;
    if (EnemyGenerator* generator = enemyGenerator.get()) generator->StopGeneration();
    UpdateGameOverUI();
    // The pending low-energy steps are cancelled by name before the label is hidden, since a step
    // left waiting could show it again over the ending. The names must match those the calls were
    // queued with.
    CancelInvoke("HideLowEnergyLabel");
    CancelInvoke("ShowLowEnergyLabel");
    HideMessageLabel();
    if (uiController) uiController->ShowGameOverItems();
}

void GameController::UpdateGameOverUI() {
    if (!resetBossesRectTransform) return;
    // The reset offer appears only when bosses, super bosses and enemy clans are all defeated; one
    // group left keeps it hidden.
    resetBossesRectTransform->SetActive(Controller::AreAllBossesDefeated() && Controller::AreAllSuperBossesDefeated() &&
                                        Controller::AreAllEnemyClansDefeated());
}

// The state ends at once, so input stops and a repeated win is ignored during the 3 seconds before
// the reload. The win points are only shown here, not paid.
void GameController::ShowBattlesGameWon() {
    if (state == Constants::GameState::kGameStateEnded) return;
    state = Constants::GameState::kGameStateEnded;
    ShowMessage(Strings::Get("session.Won") + GroupedNumber(GameData::Get().arena.winPoints) +
                    Strings::Get("session.WonPointsSuffix"),
                kEndingDelay);
    if (uiController) uiController->DisableGameQuitButton();
    Invoke("ShowBattlesWonAfterDelay", kEndingDelay, [this] { ShowBattlesWonAfterDelay(); });
}

void GameController::ShowBattlesWonAfterDelay() {
    CancelInvoke("HideLowEnergyLabel");
    CancelInvoke("ShowLowEnergyLabel");
    HideMessageLabel();
    GoBackToMainMenu();
}

void GameController::ShowBattlesGameOverItems() { GoBackToMainMenu(); }

// Takes the camera off the animal and turns its listener back on, undoing what InitializeItems
// did, then reloads. The restart type is not touched here, so unless something else has set one,
// the next start shows the menu.
void GameController::GoBackToMainMenu() {
    if (Camera* cam = Camera::main()) {
        cam->transform().SetParent(transform().parent(), true);
        if (auto* listener = cam->GetComponent<AudioListener>()) listener->SetEnabled(true);
    }
    RestartPressed();
}

void GameController::RestartPressed() {
    // The time scale is shared by the whole process and is not tied to a scene, so a slowed or
    // stopped game must not pass its scale on to the reload.
    Time::SetTimeScale(1.0f);
    SceneManager::ReloadActiveScene();
}

void GameController::HomePressed() { LoadLevel("MenuScene"); }

void GameController::LoadLevel(std::string_view name) { SceneManager::LoadScene(name); }

// ---------------------------------------------------------------------------
// Menu, map and editor

void GameController::MenuPressed() {
    if (menuUITransform) menuUITransform->SetActive(true);
    if (gameUI) gameUI->SetActive(false);
    state = Constants::GameState::kGameStatePaused;
    // The full map comes back only if it was being shown; opening the menu does not change that
    // choice.
    if (isShowingMap && fullMiniMap) fullMiniMap->SetActive(true);
}

void GameController::MapPressed() {
    // Only an offline game is paused by the map. Online, the state stays as it was, whereas
    // MenuPressed pauses in both modes.
    if (Controller::gameModeType == GameModeType::kOffline) state = Constants::GameState::kGameStatePaused;
    if (menuUITransform) menuUITransform->SetActive(true);
    if (gameUI) gameUI->SetActive(false);
    if (isShowingMap && fullMiniMap) fullMiniMap->SetActive(true);
    if (mapToggle) mapToggle->SetIsOn(true);
}

void GameController::ShowEditScreen() {
    if (defaultUI) defaultUI->SetActive(false);
    if (miniMap) miniMap->SetActive(false);
}

void GameController::HideEditScreen() {
    if (defaultUI) defaultUI->SetActive(true);
    if (miniMap) miniMap->SetActive(true);
    // Applies the currently chosen texture to the running animal when the editor closes, so no new
    // animal is needed. Before a game starts there is no player and this is skipped.
    if (ZrPlayer* p = player.get()) p->UpdateMaterial(Controller::GetTextureIndex(0));
}

// ---------------------------------------------------------------------------
// Player

void GameController::RefillEnergy() {
    if (uiController) uiController->RefillHealth();
}

void GameController::RefillWater() {
    if (uiController) uiController->RefillWater();
}

// The vital bars live in the HUD, so refilling and healing go through it and do nothing when no
// HUD is set.
void GameController::RefillEverything() {
    if (!uiController) return;
    uiController->RefillHealth();
    uiController->RefillWater();
    uiController->RefillStamina();
}

void GameController::HealPlayer(float amount) {
    if (uiController) uiController->HealPlayerHealth(amount);
}

void GameController::StartFly() {
    if (ZrPlayer* p = player.get()) p->StartHighFly();
}

void GameController::EndFly() {
    if (ZrPlayer* p = player.get()) p->EndHighFly();
}

void GameController::StopJoystickMovement() {
    if (Joystick* stick = joystick.get()) stick->ForceRelease();
}

// Calls the family, then shows and sounds the answer. With no enemy around, or a dead player, it
// ends without label or howl; otherwise kHelpOn gives the help text and any other answer the
// no-family text.
void GameController::AskForHelp() {
    ZrPlayer* p = player.get();
    if (!p) return;
    const auto answer = static_cast<Constants::HelpState>(p->CallFamilyMembers());
    if (answer == Constants::HelpState::kHelpNoEnemy || p->state == Constants::PlayerState::kPlayerDead) return;
    if (uiController) {
        uiController->SetHelpText(answer == Constants::HelpState::kHelpOn ? HelpOnText() : NoFamilyText());
        uiController->ShowHelpText();
    }
    // Restarts the countdown on a repeated call. A second call 1.5 seconds after the first keeps
    // the label until 3.5 seconds; without the cancel, the first removal would take it away at
    // 2.0.
    CancelInvoke("RemoveHelpLabel");
    Invoke("RemoveHelpLabel", kHelpLabelSeconds, [this] { RemoveHelpLabel(); });
    p->Howl(true);
}

// ---------------------------------------------------------------------------
// Joystick relay: only a running session steers the player.

void GameController::On_JoystickMoveStart() {
    if (!CanInteract() || !joystick) return;
    const Vec2 v = joystick->value();
    // Each axis has its own factor: with the default 40 and 12, a stick at (0.5, 1.0) is sent as
    // (20, 12).
    onMove.Raise(Vec2{v.x * joystickMultiplier.x, v.y * joystickMultiplier.y});
    // Set after the event, so listeners that ask UsingControls during this first move still get
    // the earlier value.
    isUsingControls = true;
}

void GameController::On_JoystickMove(Vec2 move) {
    if (!CanInteract()) return;
    onMove.Raise(Vec2{move.x * joystickMultiplier.x, move.y * joystickMultiplier.y});
}

void GameController::AnswerCallWithoutFamily() {
    ZrPlayer* p = player.get();
    // A refused call is explained only when the living player's family is empty. With members
    // present, the refusal had another cause and the notice would be wrong.
    if (!p || !CanInteract() || p->state == Constants::PlayerState::kPlayerDead || !p->familyMembers.empty()) return;
    ShowMessage(Strings::Get("controls.NoFamilyToCall"), kNoFamilyNoticeSeconds);
}

bool GameController::SteeringByKeys() const {
    const Joystick* stick = joystick.get();
    // A stick that is held, but not by a pointer, is being driven by keys. Without a joystick the
    // answer is false.
    return stick && stick->isHeld() && !stick->isHeldByPointer();
}

void GameController::On_JoystickMoveEnd() {
    if (!CanInteract()) return;
    // The zero vector tells listeners that steering has stopped, before the flag is cleared.
    onMove.Raise(Vec2{0.0f});
    isUsingControls = false;
}

// ---- Creatures ----

ZrPlayer* GameController::Player() const { return player.get(); }
EnemyGenerator* GameController::Enemies() const { return enemyGenerator.get(); }
EffectsHandler* GameController::Effects() const { return effectsHandler.get(); }
Camera* GameController::CutSceneCamera() const { return cutSceneCamera.get(); }

void GameController::CountKill() { SessionStats::CountKill(); }

// Runs the callback while the screen is covered, so the change behind it is not seen. Without a
// fader it runs at once, before this method returns, so callers must cope with both timings.
void GameController::FadeThrough(std::function<void()> whenCovered) {
    FadeInFadeOut* fader = fadeInfadeOut.get();
    if (!fader) {
        if (whenCovered) whenCovered();
        return;
    }
    // Subscribed before the fade begins so that its completion cannot be missed, and for one time
    // only, so a later fade does not repeat the change.
    fader->OnFadeInComplete.SubscribeOnce(std::move(whenCovered));
    fader->FadeIn();
}

void GameController::RestartInOpenWorld() {
    // Must be set before the reload, since the next scene's Start reads it. Its kOffline case also
    // clears the arena mode, and Awake restores the time scale.
    restartType = RestartType::kOffline;
    SceneManager::ReloadActiveScene();
}

void GameController::CheckForTutorial(const std::string& name, bool shouldPauseGame) {
    if (TutorialController* tutorial = tutorialController.get()) tutorial->CheckTutorial(name, shouldPauseGame);
}

void GameController::ReduceEnemies(Enemy* enemy) {
    if (EnemyGenerator* generator = enemyGenerator.get()) generator->ReduceEnemies(enemy);
}

// Kept apart from InitializePlayer, which creates only the animal, so whoever starts the game
// decides whether the world is populated.
void GameController::CallEnemyGenerator() {
    if (EnemyGenerator* generator = enemyGenerator.get()) generator->Init();
}

}  // namespace wk
