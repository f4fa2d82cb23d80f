// BossAndClanController: placing the ladder's levels, the water packs and the clan
// family, and moving on when a level is beaten.
#include "game/creatures/BossAndClanController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/Strings.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyBoss.h"
#include "game/creatures/EnemyClanBoss.h"
#include "game/creatures/GiantBossKill.h"
#include "game/creatures/OfflineBossItem.h"
#include "game/core/SessionPort.h"

namespace wk {

// Fills three type lists from the boss data and spawns the first level that still has an unkilled
// boss. PlaceEnemies subscribes to each boss's kill component, and GiantBossKill_OnKilledGiant
// repeats the same level checks to bring in the next level, so the ladder advances on events and
// not by polling. Bosses, helpers and water creatures go through PlaceEnemy, while family members
// are instantiated directly. The level checks read the type lists, so Init must fill them before
// anything asks whether a level is beaten.
std::vector<Vec3> BossAndClanController::GetPlacementDirections() {
    return {{0.2f, 0.0f, -1.0f},  {-0.2f, 0.0f, -1.0f}, {0.4f, 0.0f, -1.0f},
            {-0.4f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f},  {-0.6f, 0.0f, -1.0f}};
}

// The integer Range excludes its upper bound, as its use for an index in GetRandomWaterEnemyData
// requires, so the result is 15 to 24. With 20, the direction {0.2, 0, -1} becomes an offset of
// {4, 0, -20}.
float BossAndClanController::GetAddValue() { return static_cast<float>(Random::Range(5, 15) + 10); }

// An empty list counts as beaten, so Init passes over a level that has no entries.
bool BossAndClanController::CheckIfKilled(const std::vector<BossType>& bosses, bool isSuper) {
    return std::all_of(bosses.begin(), bosses.end(),
                       [&](BossType b) { return OfflineBossItem::IsBossKilled(b, isSuper); });
}

void BossAndClanController::Init(Transform* playerTransform) {
    // Clearing first keeps a repeated Init from listing each type twice.
    bossTypes.clear();
    enemyClanTypes.clear();
    superBossTypes.clear();
    for (const BossEnemyData& d : normalBossesData) bossTypes.push_back(d.bossType);
    for (const BossEnemyData& d : clanBossesData) enemyClanTypes.push_back(d.bossType);
    for (const BossEnemyData& d : superBossesData) superBossTypes.push_back(d.bossType);
    initialised_ = true;

    // Only one level is placed per call. Super bosses are looked up with isSuper set, so a type's
    // super kill is asked for separately from its normal one.
    if (!AreAllNormalBossesKilled())
        PlaceEnemies(normalBossesData, false);
    else if (!AreAllEnemyClansKilled())
        PlaceEnemies(clanBossesData, false);
    else if (!AreAllSuperBossesKilled())
        PlaceEnemies(superBossesData, true);

    // Family and water creatures do not depend on the ladder, so they are placed even when all
    // levels are beaten.
    PlaceFamilyMembers(playerTransform);
    PlaceWaterBosses();
}

// The index i picks both the entry and its anchor, so a boss that is already dead leaves its
// landmark empty and does not shift the later ones.
void BossAndClanController::PlaceEnemies(const std::vector<BossEnemyData>& data, bool isSuper) {
    const std::vector<Vec3> directions = GetPlacementDirections();
    Transform* anchors = spawnPointsParent ? &spawnPointsParent->transform() : nullptr;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const BossEnemyData& entry = data[i];
        // Skipping here drops the dead boss's helpers as well.
        if (OfflineBossItem::IsBossKilled(entry.bossType, isSuper)) continue;
        if (!anchors || static_cast<int>(i) >= anchors->childCount()) {
            Log::Warning(Str() << "BossAndClanController: no spawn point " << i << " for " << EnumText(entry.bossType)
                               << "; add a child to the spawn points");
            continue;
        }
        Transform& anchor = *anchors->GetChild(static_cast<int>(i));
        // The boss takes direction 0 and the helpers take 1 to 5. TransformPoint makes these
        // offsets local to the anchor, so turning the anchor turns the whole group.
        Enemy* boss = PlaceEnemy(entry.mainBossPrefab, anchor.TransformPoint(directions[0] * GetAddValue()));
        if (boss) {
            auto* kill = boss->gameObject().AddComponent<GiantBossKill>();
            // Type and level are set before Init, so that it can already read them.
            kill->bossType = entry.bossType;
            kill->isSuper = isSuper;
            kill->Init();
            // The callback captures this, so the connection is kept and dropped in OnDestroy.
            killConnections_.emplace_back(
                kill->OnKilledGiant.Subscribe([this](GiantBossKill* k) { GiantBossKill_OnKilledGiant(k); }));
            placedBosses_.emplace_back(boss);
            if (auto reveals = revealedTasks.find(entry.bossType); reveals != revealedTasks.end()) {
                if (auto* role = boss->GetComponent<EnemyBoss>()) role->tasks = reveals->second;
                if (auto* role = boss->GetComponent<EnemyClanBoss>()) role->tasks = reveals->second;
            }
        }
        // Six directions less the boss's own leave five: a maxHelpers of 8 gives 5, and 0 gives
        // none.
        const int helpers = std::min(entry.maxHelpers, static_cast<int>(directions.size()) - 1);
        for (int k = 1; k <= helpers; ++k)
            PlaceEnemy(entry.helperPrefab,
                       anchor.TransformPoint(directions[static_cast<std::size_t>(k)] * GetAddValue()));
    }
}

// Only x and z of pos are used. The creature appears at height 200, and its own Start later finds
// the ground. Returns null when the prefab gives no object or no Enemy.
Enemy* BossAndClanController::PlaceEnemy(const std::string& enemyPrefab, const Vec3& pos) {
    Transform* parent = transform().parent();
    GameObject* obj = Resources::Instantiate(enemyPrefab, Vec3{pos.x, 200.0f, pos.z}, math::kIdentity, parent);
    if (!obj) return nullptr;
    auto* enemy = obj->GetComponent<Enemy>();
    if (!enemy) {
        Log::Warning(Str() << "BossAndClanController: '" << enemyPrefab << "' is not a creature; it is left out");
        engine().Destroy(obj);
        return nullptr;
    }
    // Hand-placed and attackable: it resets, initialises and drops onto the ground itself.
    enemy->isColliderTriggerEnemy = true;
    // The flag set above makes Enemy::Start run Reset and Init, and exempts the creature from the
    // distance check in CheckForRemoval. Either flag keeps its box enabled while it sleeps.
    enemy->canColliderTriggerEnemyBeAttacked = true;
    obj->transform().SetParent(&transform(), true);
    return enemy;
}

// Relies on the kill already being recorded when the event arrives, because the level checks ask
// OfflineBossItem and not this object.
void BossAndClanController::GiantBossKill_OnKilledGiant(GiantBossKill* kill) {
    if (!kill) return;
    // Dropping the subscribers means a boss reports its death here once.
    kill->OnKilledGiant.Clear();
    killLog.push_back(KillRecord{kill->bossType, kill->isSuper, Time::timeAsDouble()});
    SessionPort* gc = SessionPort::Current();
    // Without a session the announcement is skipped, but the next level is still placed.
    auto notify = [gc](const char* key) {
        if (gc) gc->ShowAchNotification(Strings::Get(key), kLevelBlinks);
    };
    auto in = [](const std::vector<BossType>& list, BossType t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    // The membership test ties the kill to its level. When a clan boss dies the normal level is
    // still beaten, but its type is not in bossTypes, so the normal level is not announced again
    // and the clan branch is tried.
    if (AreAllNormalBossesKilled() && in(bossTypes, kill->bossType) && !kill->isSuper) {
        notify(kAllBossesKey);
        PlaceEnemies(clanBossesData, false);
    } else if (AreAllEnemyClansKilled() && in(enemyClanTypes, kill->bossType) && !kill->isSuper) {
        notify(kAllClansKey);
        PlaceEnemies(superBossesData, true);
    } else if (AreAllSuperBossesKilled() && in(superBossTypes, kill->bossType) && kill->isSuper) {
        notify(kAllSuperKey);
    }
}

void BossAndClanController::PlaceFamilyMembers(Transform* playerTransform) {
    if (myClanData.empty()) return;
    if (familyMemberPrefab.empty() || !Resources::HasTemplate(familyMemberPrefab)) {
        Log::Warning(Str() << "BossAndClanController: '" << familyMemberPrefab
                           << "' is not a family member template; the clan's members are left out");
        return;
    }
    Transform* anchors = spawnPointsParent ? &spawnPointsParent->transform() : nullptr;
    for (std::size_t i = 0; i < myClanData.size(); ++i) {
        const MyClanData& d = myClanData[i];
        // Without an anchor for this index the offset alone is the position.
        Vec3 spot = familyMemberPosOffset;
        if (anchors && static_cast<int>(i) < anchors->childCount())
            spot += anchors->GetChild(static_cast<int>(i))->position();
        // A near member ignores its anchor and stands 25 to 49 along the player's x axis and 50 to
        // 74 towards negative z.
        if (d.shouldBeNear && playerTransform)
            spot = playerTransform->TransformPoint(
                Vec3{static_cast<float>(Random::Range(25, 50)), 0.0f, -static_cast<float>(Random::Range(50, 75))});
        GameObject* member =
            Resources::Instantiate(familyMemberPrefab, Vec3{spot.x, 1000.0f, spot.z}, math::kIdentity, &transform());
        if (!member) continue;
        member->SendMessage("SetFamilyNumber", d.familyNumber);
        // The body's parts share one material: the clan's coat goes on all of them, not
        // only on the first part.
        if (auto* first = member->GetComponentInChildren<MeshRenderer>())
            if (MaterialPtr m = first->material()) {
                // The tint goes on a copy, so other users of the original material keep their
                // colour.
                auto tinted = std::make_shared<Material>(*m);
                tinted->color = d.skinMat;
                // Renderers with a different material are left as they are.
                for (MeshRenderer* r : member->GetComponentsInChildren<MeshRenderer>())
                    if (r->material() == m) r->SetMaterial(tinted);
            }
        RaycastHit hit;
        // Only x and z of the spot matter; the ray supplies the height.
        if (Physics::Raycast(Vec3{spot.x, 1000.0f, spot.z}, -math::kUp, hit, Physics::kInfinity, Physics::kAllLayers))
            member->transform().SetPosition(hit.point);
    }
}

// The pointer leads into waterEnemiesData, so it must not be kept across a change to that vector.
// Null when there is no data.
const WaterEnemyData* BossAndClanController::GetRandomWaterEnemyData() const {
    if (waterEnemiesData.empty()) return nullptr;
    return &waterEnemiesData[static_cast<std::size_t>(Random::Range(0, static_cast<int>(waterEnemiesData.size())))];
}

void BossAndClanController::PlaceWaterBosses() {
    const Vec3 offsets[] = {{-20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f},    {-20.0f, 0.0f, 20.0f},
                            {20.0f, 0.0f, 20.0f}, {-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, -20.0f}};
    for (std::size_t i = 0; i < waterPoints.size(); ++i) {
        GameObject* point = waterPoints[i].get();
        // Drawn once per point, so a pack consists of a single kind.
        const WaterEnemyData* data = GetRandomWaterEnemyData();
        if (!point || !data) continue;
        // The limit matches the six offsets; a larger count would read past the array.
        const int count = std::min(data->maxCount, 6);
        for (int j = 0; j < count; ++j) {
            Enemy* e = PlaceEnemy(data->enemyPrefab, point->transform().position() + offsets[j]);
            // Numbers start at 1: the second creature at the first point gets "1_2" after its
            // name.
            if (e)
                e->gameObject().SetName(e->gameObject().name() + std::to_string(i + 1) + "_" + std::to_string(j + 1));
        }
    }
}

void BossAndClanController::OnDestroy() { killConnections_.clear(); }

}  // namespace wk
