// BattlesController: runs one arena level. Init starts the arena game, announces what
// must be killed and plays the arena's music; once the follow camera has made its opening
// turn the 150 s clock counts down on the HUD and the level's waves arrive 10 s apart,
// each creature dropped around the player and set on it at once. Killing every creature
// of every wave wins (4000 points, three stars, which unlock the next level); the clock
// running out or the player falling loses. One per game scene, found by type.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/content/WaveGroup.h"

namespace wk {

class AudioClip;
class AudioSource;
class Enemy;
class PlayerSpawnPoint;

class BattlesController : public Behaviour {
public:
    static constexpr float waveTime = 10.0f;
    static constexpr float kStartingMessageSeconds = 4.0f;
    static constexpr float kIncomingMessageSeconds = 3.0f;
    static constexpr float kProvokeDelay = 0.1f;  // after the dropped creatures' start-up
    // "Enemy Incoming" and the first word of the starting message, "Kill".
    static const std::string& IncomingText();
    static const std::string& KillText();
    static constexpr const char* kMusicClip = "Sounds/Battle-Arena-Music1";

    struct EnemyCollection {
        std::string name;
        int Count = 0;
    };

    // ---- Template values ----
    int maxTimerDuration = 150;         // seconds left; counts down
    std::vector<WaveGroup> waveGroups;  // level n plays waveGroups[n - 1]
    std::shared_ptr<const AudioClip> enemiesInComingClip;
    std::shared_ptr<const AudioClip> outOfTimeClip;
    std::shared_ptr<const AudioClip> youWonClip;
    std::shared_ptr<const AudioClip> youLostClip;
    // Where the animal stands at the start of a level (the arena's middle).
    Ref<PlayerSpawnPoint> arenaSpawnPoint;

    // ---- Run-time state ----
    Ref<AudioSource> backgroundSource;
    WaveGroup currentWaveGroup;
    int currentWaveIndex = 0;
    int enemyKillCount = 0;
    int totalEnemiesToKill = 0;
    static inline int lastLevelNumber = 1;

    void Init(int levelNumber);
    void CameraRotationComplete();
    void StartWave();
    void DecreaseTimer();
    void SetTimerText();
    void OnEnemyDeath(Enemy* enemy);
    void ShowGameWon();
    void GameOver();
    void PlayOutOfTimeSound();
    void PlayLostSound();
    void PlayTempSource(const std::shared_ptr<const AudioClip>& clip);
    AudioSource* GetAudioSource(const std::shared_ptr<const AudioClip>& clip, float volume);
    std::string GetStartingMessage();
    static EnemyCollection* GetExistingEnemyCollection(std::vector<EnemyCollection>& collections,
                                                       const std::string& enemyName);
    // "GiantSpider" → "Giant Spider": a space before every upper-case letter but the first.
    static std::string ToSentence(const std::string& text);
    // "02:30" for 150 s.
    static std::string TimerText(int seconds);
    // The six placement directions around the player, in a random order.
    static std::vector<Vec3> ShuffledDirections();
    float GetAddValue() const;

    // Whether a level is running (between Init and its end), and how it ended.
    bool IsRunning() const { return running_; }
    bool HasWon() const { return won_; }
    bool HasLost() const { return lost_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Enemy* SpawnCreature(const std::string& templatePath, const Vec3& direction);
    // A creature that leaves without being killed (it found no ground to land on) can
    // never be killed: it no longer counts toward the target, so the level stays winnable.
    void OnEnemyRemoved(Enemy* enemy);
    // Sets the wave just dropped on the player. A dropped creature lands and wakes in its
    // own start-up (it is hand-placed), which leaves it calm; so the chase is ordered
    // right after that.
    void ProvokeWave();
    void Finish();

    bool running_ = false;
    bool won_ = false;
    bool lost_ = false;
    bool subscribedToCamera_ = false;
    std::vector<ScopedConnection> enemyConnections_;
    std::vector<const Enemy*> killed_;
    std::vector<Ref<Enemy>> toProvoke_;
    ScopedConnection cameraConnection_;
};

}  // namespace wk
