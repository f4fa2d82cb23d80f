// BossAndClanController: the open world's ladder of giants. Once the player is in the
// world it places the first level not yet fully beaten — each boss with its helpers,
// fanned out behind its landmark — and watches the bosses die. Each kill is recorded;
// when the last boss of a level falls, the next level is announced and placed at once.
// It also places the player's clan family members (when the game has family members)
// and packs of water creatures at the water points.
//
// One per game scene (GameController::bossAndClanController). Kill records persist, so a
// new session resumes at the first level with a living boss and places only its living
// bosses; when all three levels are beaten nothing is placed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"

namespace wk {

class Enemy;
class GameObject;
class GiantBossKill;
class Task;
class Transform;

struct BossEnemyData {
    std::string mainBossPrefab;  // template path of the boss
    std::string helperPrefab;    // template path of its helpers
    int maxHelpers = 0;          // at most 5
    BossType bossType = BossType::Carnotaurus;
};

struct WaterEnemyData {
    std::string enemyPrefab;
    int maxCount = 0;  // at most 6
};

struct MyClanData {
    int familyNumber = 0;
    Vec4 skinMat{1.0f};  // the member's body tint
    bool shouldBeNear = false;
};

class BossAndClanController : public Behaviour {
public:
    // The level announcements (the strings table's [bosses]).
    static constexpr const char* kAllBossesKey = "bosses.AllBosses";
    static constexpr const char* kAllClansKey = "bosses.AllClans";
    static constexpr const char* kAllSuperKey = "bosses.AllSuper";
    static constexpr int kLevelBlinks = 10;

    std::vector<BossEnemyData> normalBossesData;
    std::vector<BossEnemyData> clanBossesData;
    std::vector<BossEnemyData> superBossesData;
    std::vector<MyClanData> myClanData;
    std::vector<WaterEnemyData> waterEnemiesData;
    std::string familyMemberPrefab;     // template path; optional (skipped while absent)
    Ref<GameObject> spawnPointsParent;  // child i anchors entry i
    std::vector<Ref<GameObject>> waterPoints;
    Vec3 familyMemberPosOffset{0.0f, 0.0f, 8.0f};
    // The task markers each boss reveals when it falls; handed to the boss as it is placed.
    std::map<BossType, std::vector<Ref<Task>>> revealedTasks;

    // Run time: the three levels' identities, in data order.
    std::vector<BossType> bossTypes;
    std::vector<BossType> enemyClanTypes;
    std::vector<BossType> superBossTypes;

    void Init(Transform* playerTransform);
    void PlaceEnemies(const std::vector<BossEnemyData>& bossEnemiesData, bool isSuper);
    Enemy* PlaceEnemy(const std::string& enemyPrefab, const Vec3& pos);
    static std::vector<Vec3> GetPlacementDirections();
    static float GetAddValue();
    static bool CheckIfKilled(const std::vector<BossType>& bosses, bool isSuper);
    bool AreAllNormalBossesKilled() const { return CheckIfKilled(bossTypes, false); }
    bool AreAllEnemyClansKilled() const { return CheckIfKilled(enemyClanTypes, false); }
    bool AreAllSuperBossesKilled() const { return CheckIfKilled(superBossTypes, true); }
    void PlaceFamilyMembers(Transform* playerTransform);
    void PlaceWaterBosses();
    const WaterEnemyData* GetRandomWaterEnemyData() const;
    void GiantBossKill_OnKilledGiant(GiantBossKill* kill);

    // The bosses placed by this controller (living or dead), for the HUD's guide and reports.
    const std::vector<Ref<Enemy>>& PlacedBosses() const { return placedBosses_; }
    bool IsInitialised() const { return initialised_; }
    // Seconds of game time since the ladder was started, at each boss kill (reports).
    struct KillRecord {
        BossType bossType;
        bool isSuper;
        double time;
    };
    static inline std::vector<KillRecord> killLog;

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<Enemy>> placedBosses_;
    std::vector<ScopedConnection> killConnections_;
    bool initialised_ = false;
};

}  // namespace wk
