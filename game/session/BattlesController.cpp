// BattlesController: one arena level from its start to its end.
#include "game/session/BattlesController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/core/Rewards.h"
#include "game/content/GameData.h"
#include "game/content/Strings.h"
#include "game/core/ArenaStars.h"
#include "game/creatures/Enemy.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"
#include "game/session/GameMusic.h"

namespace wk {
namespace {

// Null without a shared controller or without its UI, so each caller tests the result before using
// it.
HudPort* Hud() {
    GameController* gc = GameController::SharedController();
    return gc ? gc->uiController.get() : nullptr;
}

// The template's name without the words that only say how big it is.
std::string BaseName(std::string name) {
    for (const char* word : {"Boss", "Giant", "Super"}) {
        // The search restarts from the beginning after each erase, so repeated words go too.
        // "SuperGiantSpider" loses "Giant", then "Super", and leaves "Spider".
        for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word))
            name.erase(at, std::char_traits<char>::length(word));
    }
    return name;
}

}  // namespace

const std::string& BattlesController::IncomingText() { return Strings::Get("arena.Incoming"); }
const std::string& BattlesController::KillText() { return Strings::Get("arena.Kill"); }

void BattlesController::Awake() {
    // Groups already set on the template win; the game data only fills an empty list.
    if (waveGroups.empty()) waveGroups = GameData::Get().arena.waveGroups;
}

void BattlesController::Init(int levelNumber) {
    // A level runs until the scene reloads; a second start would spawn a second player.
    if (running_ || won_ || lost_) {
        Log::Warning(Str() << "BattlesController: level " << lastLevelNumber << " is under way; level " << levelNumber
                           << " starts after the return to the menu");
        return;
    }
    // Has to come before the clamp below: with no groups the upper bound would be 0, under the
    // lower bound 1, which std::clamp does not allow.
    if (waveGroups.empty()) {
        Log::Error("BattlesController: no wave groups; the arena has nothing to play");
        return;
    }
    // Keeps levelNumber - 1 a valid index. With 10 groups, 0 becomes 1 and 12 becomes 10.
    levelNumber = std::clamp(levelNumber, 1, static_cast<int>(waveGroups.size()));
    lastLevelNumber = levelNumber;
    // Picked from the menu over a game under way: the animal is out in the world already,
    // so the level starts the way a fresh launch's does, in a freshly loaded scene.
    if (GameController* running = GameController::SharedController(); running && running->player) {
        Log::Info(Str() << "BattlesController: level " << levelNumber
                        << " picked during a game; the scene reloads into it");
        // These values and lastLevelNumber, set above, are static, so they outlive this controller
        // when the scene is reloaded. running_ is still false here, as no level has begun in this
        // scene.
        Controller::isBattlesMode = true;
        GameController::restartType = RestartType::kBattles;
        SceneManager::ReloadActiveScene();
        return;
    }
    currentWaveGroup = waveGroups[static_cast<std::size_t>(levelNumber - 1)];
    currentWaveIndex = 0;
    enemyKillCount = 0;
    killed_.clear();
    // Must be zeroed before GetStartingMessage below, which adds the level's creatures to it.
    totalEnemiesToKill = 0;
    running_ = true;
    won_ = lost_ = false;

    GameController* gc = GameController::SharedController();
    // Replaces the whole list before StartArenaGame is called, so the arena's point is the only
    // one in it by then.
    if (gc && arenaSpawnPoint) gc->spawnPoints = {arenaSpawnPoint.get()};
    if (HudPort* hud = Hud(); !hud || !hud->StartArenaGame()) {
        Log::Warning("BattlesController: no main page to start the arena game from");
    }
    if (gc && gc->magicItemsParent) gc->magicItemsParent->SetActive(false);

    // Called for more than its text: it also sums up totalEnemiesToKill, so it runs even when
    // there is no controller to show the message.
    const std::string message = GetStartingMessage();
    if (gc) gc->ShowMessage(message, kStartingMessageSeconds);

    // The clock and the first wave hang on this one subscription. Without a main camera carrying a
    // ZrCamera nothing is subscribed, and the level waits until CameraRotationComplete is called
    // directly.
    cameraConnection_.Disconnect();
    if (Camera* cam = Camera::main())
        if (auto* zr = cam->GetComponent<ZrCamera>())
            cameraConnection_ = zr->onCameraRotationComplete.Subscribe([this] { CameraRotationComplete(); });

    // The arena has its own music instead of the world's. Sources play on the mix's music
    // and effect channels, which carry the stored volumes.
    if (auto* world = engine().FindObjectOfType<GameMusic>())
        if (AudioSource* playing = world->source()) playing->Stop();
    if (auto clip = Resources::Load<AudioClip>(kMusicClip)) {
        if (AudioSource* music = GetAudioSource(clip, 1.0f)) {
            music->SetChannel(AudioChannel::Music);
            music->Stop();
            // GetAudioSource hands out sources with looping off, as suits one-shot sounds, so the
            // music has to turn it on.
            music->SetLoop(true);
            music->Play();
            backgroundSource = music;
        }
    }
    SetTimerText();
}

void BattlesController::CameraRotationComplete() {
    // The opening turn happens once per level; a later turn must not start a second clock.
    cameraConnection_.Disconnect();
    if (!running_) return;
    // The first tick comes one second after the turn, so 150 reaches 0 on the 150th tick. The
    // first wave does not wait for it and starts at once.
    InvokeRepeating("DecreaseTimer", 1.0f, 1.0f, [this] { DecreaseTimer(); });
    StartWave();
}

// Only reports the empty clock to the GameController; lost_ is set by GameOver, not here.
void BattlesController::DecreaseTimer() {
    maxTimerDuration -= 1;
    if (maxTimerDuration <= 0) {
        maxTimerDuration = 0;
        // Without this the next tick would take 0 to -1, land in this branch again and report the
        // empty clock a second time.
        CancelInvoke();
        if (GameController* gc = GameController::SharedController()) gc->SliderEmpty();
    }
    SetTimerText();
}

std::string BattlesController::TimerText(int seconds) {
    seconds = std::max(0, seconds);
    // Large enough for any int: the most minutes possible have eight digits, which with the colon,
    // two digits of seconds and the terminator make 12 characters.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void BattlesController::SetTimerText() {
    if (HudPort* hud = Hud()) hud->SetTimerText(TimerText(maxTimerDuration));
}

// Shuffles by giving each direction a random key and sorting on the keys. z is -1 in all six, so a
// wave comes from one side of the player, spread only by x.
std::vector<Vec3> BattlesController::ShuffledDirections() {
    std::vector<std::pair<float, Vec3>> keyed;
    for (float x : {0.2f, -0.2f, 0.4f, -0.4f, 0.6f, -0.6f}) keyed.push_back({Random::value(), Vec3{x, 0.0f, -1.0f}});
    // Compares the keys alone, as the directions have no order of their own; equal keys keep the
    // listed order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec3> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

// The distance by which SpawnCreature stretches a direction, at least 15. At 20, the direction
// (0.2, 0, -1) becomes the offset (4, 0, -20).
float BattlesController::GetAddValue() const { return static_cast<float>(Random::Range(5, 15) + 10); }

// Drops one wave and schedules the next, so the waves form a chain of delayed calls. The chain
// stops when the level has ended or no wave is left.
void BattlesController::StartWave() {
    if (!running_ || currentWaveIndex >= static_cast<int>(currentWaveGroup.waves.size())) return;
    GameController* gc = GameController::SharedController();
    if (gc) gc->ShowMessage(IncomingText(), kIncomingMessageSeconds);
    PlayTempSource(enemiesInComingClip);

    const std::vector<Vec3> directions = ShuffledDirections();
    const WaveData& wave = currentWaveGroup.waves[static_cast<std::size_t>(currentWaveIndex)];
    // Runs on across all entries of the wave, so no two creatures share a direction: after an
    // entry of 2, the next entry begins at place 2.
    std::size_t k = 0;
    for (const WaveEnemy& data : wave.enemyDatas) {
        for (int i = 0; i < data.maxCount; ++i, ++k) {
            if (k >= directions.size()) {
                Log::Error(Str() << "BattlesController: wave " << currentWaveIndex + 1 << " of level "
                                 << lastLevelNumber << " lists more creatures than the " << directions.size()
                                 << " places around the player; the rest stay out");
                break;
            }
            SpawnCreature(data.TemplatePath(), directions[k]);
        }
    }
    Invoke("ProvokeWave", kProvokeDelay, [this] { ProvokeWave(); });
    Invoke("StartWave", waveTime, [this] { StartWave(); });
    // The calls scheduled above run later and see the raised index. With three waves, drops come
    // at 0, 10 and 20 s, and the call at 30 s finds index 3 and returns.
    currentWaveIndex += 1;
}

// Works through the creatures SpawnCreature put in toProvoke_. They are held by Ref, so one
// destroyed in the meantime reads as null and is skipped. The list is emptied even without a
// player, so no wave is provoked twice.
void BattlesController::ProvokeWave() {
    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc ? gc->player.get() : nullptr;
    for (const Ref<Enemy>& ref : toProvoke_)
        if (Enemy* e = ref.get(); e && player && !e->IsDead()) e->Provoked(player, true);
    toProvoke_.clear();
}

// Returns null when there is no player, when the template cannot be made or when it has no Enemy;
// in the last case the object already made is destroyed again.
Enemy* BattlesController::SpawnCreature(const std::string& templatePath, const Vec3& direction) {
    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc ? gc->player.get() : nullptr;
    if (!player) return nullptr;
    GameObject* o = Resources::Instantiate(templatePath);
    if (!o) return nullptr;
    auto* enemy = o->GetComponent<Enemy>();
    if (!enemy) {
        Log::Error(Str() << "BattlesController: the template '" << templatePath << "' has no Enemy");
        Object::Destroy(o);
        return nullptr;
    }
    // Remembered so that the template's own scale can be put back after the change of parent.
    const Vec3 scale = o->transform().localScale();
    o->transform().SetParent(transform().parent(), false);
    o->transform().SetLocalScale(scale);
    // The direction is in the player's own space, so the drop point turns with the way the player
    // faces.
    Vec3 at = player->transform().TransformPoint(direction * GetAddValue());
    // Set after the conversion, so 200 is a height in the world and does not depend on where the
    // player stands.
    at.y = 200.0f;
    o->transform().SetPosition(at);
    enemy->isColliderTriggerEnemy = true;
    enemy->canColliderTriggerEnemyBeAttacked = true;
    // Before its start-up, which sets its health from maxHealth.
    enemy->maxHealth =
        std::max(1, static_cast<int>(static_cast<float>(enemy->maxHealth) * currentWaveGroup.healthScale));
    // The cast drops the fraction: a damage of 5 at scale 0.5 becomes 2. The health above is held
    // at 1 or more, while damage has no such floor.
    enemy->damageValue = static_cast<int>(static_cast<float>(enemy->damageValue) * currentWaveGroup.damageScale);
    enemy->Provoked(player, true);
    toProvoke_.emplace_back(enemy);
    // The handlers capture this, so their connections are kept and cleared in Finish and
    // OnDestroy; a creature that outlives the level then no longer calls in.
    enemyConnections_.emplace_back(enemy->onDeath.Subscribe([this](Enemy* dead) { OnEnemyDeath(dead); }));
    enemyConnections_.emplace_back(enemy->onRemove.Subscribe([this, ref = Ref<Enemy>(enemy)](bool) {
        // Creatures report every time they leave the view; only a dead one is gone.
        if (Enemy* e = ref.get(); e && e->IsDead()) OnEnemyRemoved(e);
    }));
    o->transform().SetParent(nullptr, true);
    return enemy;
}

void BattlesController::OnEnemyDeath(Enemy* enemy) {
    if (!running_) return;
    if (enemy) {
        // killed_ also holds creatures written off by OnEnemyRemoved, so neither a second death
        // report nor a late death of one of those adds a kill. The pointers are only compared,
        // never followed.
        if (std::find(killed_.begin(), killed_.end(), enemy) != killed_.end()) return;
        killed_.push_back(enemy);
    }
    enemyKillCount += 1;
    if (enemyKillCount == totalEnemiesToKill) ShowGameWon();
}

// A killed creature is already in killed_ when its body goes, so that removal ends here and the
// target stays as it was.
void BattlesController::OnEnemyRemoved(Enemy* enemy) {
    if (!running_ || std::find(killed_.begin(), killed_.end(), enemy) != killed_.end()) return;
    // Counted once: a second removal report of the same creature is not a second loss.
    killed_.push_back(enemy);
    Log::Warning(Str() << "BattlesController: a " << enemy->speciesName << " of level " << lastLevelNumber
                       << " found no ground and left; it no longer counts");
    totalEnemiesToKill -= 1;
    // The target has just dropped, perhaps to a number already reached: with 4 of 5 killed, losing
    // the fifth makes the target 4 and wins the level.
    if (enemyKillCount >= totalEnemiesToKill) ShowGameWon();
}

// Finish clears running_, so a second call returns at the guard and the points are paid once per
// level.
void BattlesController::ShowGameWon() {
    if (!running_) return;
    won_ = true;
    Finish();
    Rewards::Pay(GameData::Get().arena.winPoints);
    if (GameController* gc = GameController::SharedController()) gc->ShowBattlesGameWon();
    PlayTempSource(youWonClip);
    ArenaStars::SetStars(lastLevelNumber, ArenaStars::kMaxStars);
}

// Records the loss and stops the level, nothing more; the sounds for a lost level are separate
// calls, PlayLostSound and PlayOutOfTimeSound.
void BattlesController::GameOver() {
    if (!running_) return;
    lost_ = true;
    Finish();
}

// Shared end of a won or lost level. The caller sets won_ or lost_ first, and that flag makes Init
// refuse another level on this controller.
void BattlesController::Finish() {
    running_ = false;
    CancelInvoke();
    enemyConnections_.clear();
    cameraConnection_.Disconnect();
}

void BattlesController::PlayOutOfTimeSound() { PlayTempSource(outOfTimeClip); }

void BattlesController::PlayLostSound() { PlayTempSource(youLostClip); }

// Adds a new source to the main camera's object on each call and leaves its removal to the caller.
// Returns null without a camera or a clip, so unset clips simply stay silent.
AudioSource* BattlesController::GetAudioSource(const std::shared_ptr<const AudioClip>& clip, float volume) {
    Camera* cam = Camera::main();
    if (!cam || !clip) return nullptr;
    auto* source = cam->gameObject().AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
    source->SetVolume(volume);
    return source;
}

void BattlesController::PlayTempSource(const std::shared_ptr<const AudioClip>& clip) {
    AudioSource* source = GetAudioSource(clip, 1.0f);
    if (!source) return;
    source->Play();
    // The source lives as long as its clip, so one-shots do not pile up on the camera. The clip
    // cannot be null here, since GetAudioSource would have returned null.
    Object::Destroy(source, clip->length());
}

// The pointer leads into the vector, so it must not be kept past the next push_back.
BattlesController::EnemyCollection* BattlesController::GetExistingEnemyCollection(
    std::vector<EnemyCollection>& collections, const std::string& enemyName) {
    for (EnemyCollection& c : collections)
        if (c.name == enemyName) return &c;
    return nullptr;
}

std::string BattlesController::ToSentence(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because std::isupper is undefined for negative char values. Capitals
        // in a row are split one by one: "ABC" gives "A B C".
        if (i > 0 && std::isupper(static_cast<unsigned char>(text[i]))) out += ' ';
        out += text[i];
    }
    return out;
}

// Adds up creatures across all waves by base name, so 2 "GiantSpider" and 3 "Spider" become one
// line, "5 Spiders". It also adds to totalEnemiesToKill without resetting it, so a second call for
// the same level would double the target.
std::string BattlesController::GetStartingMessage() {
    std::vector<EnemyCollection> collections;
    for (const WaveData& wave : currentWaveGroup.waves) {
        for (const WaveEnemy& data : wave.enemyDatas) {
            const std::string name = BaseName(data.species);
            if (EnemyCollection* c = GetExistingEnemyCollection(collections, name))
                c->Count += data.maxCount;
            else
                collections.push_back({name, data.maxCount});
        }
    }
    std::string message = KillText();
    for (const EnemyCollection& c : collections) {
        // One creature gets no ending; otherwise a name ending in "s" takes "es" and the rest take
        // "s". The empty test guards back(), which needs at least one character.
        const std::string ending = c.Count == 1 ? "" : (!c.name.empty() && c.name.back() == 's' ? "es" : "s");
        message += "\n" + std::to_string(c.Count) + " " + ToSentence(c.name) + ending;
        totalEnemiesToKill += c.Count;
    }
    return message;
}

// The camera and creature handlers and the delayed calls all capture this, so they are dropped
// before the controller goes.
void BattlesController::OnDestroy() {
    cameraConnection_.Disconnect();
    enemyConnections_.clear();
    CancelInvoke();
}

}  // namespace wk
