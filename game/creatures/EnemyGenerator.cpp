// EnemyGenerator: the pool, the batches around the player and the type draw.
#include "game/creatures/EnemyGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {
namespace {

using EnemyType = Constants::EnemyType;

}  // namespace

// Builds a fixed pool of inactive creatures and feeds it into the world in timed batches around
// the player. Init fills the list and starts the timer; each tick sizes a batch from the room left
// between maxEnemies and totalEnemies, then draws a habitat type and takes a free creature of that
// type for each place. ReduceEnemies lowers the shared count again, which makes room for later
// batches. Draws made through Roll use randomRange when it is set, so a scripted source controls
// batch size, distance and type alike.
int EnemyGenerator::Roll(int min, int max) const {
    return randomRange ? randomRange(min, max) : Random::Range(min, max);
}

EnemyGenerator* EnemyGenerator::Current() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Enemies() : nullptr;
}

void EnemyGenerator::Init() {
    canPlaceEnemies = true;
    if (GameObject* pool = enemyPool.get()) pool->transform().SetParent(nullptr, true);
    CalculateMaxEnemies();
    totalEnemies = 0;
    // A new list for the pool; the hand-placed creatures that listed themselves when the
    // scene started stay on it, or the player's provoked-creature queries would miss them.
    std::erase_if(enemyList, [](const Ref<Enemy>& r) { return !r || !r->isColliderTriggerEnemy; });
    // Has to come after the list is pruned, because the new creatures are appended to it and
    // pruning afterwards would drop the pooled ones again.
    GenerateAllEnemies();
    isInWater = false;
    SetEnemyPlacementInterval(kPlacementInterval);
}

void EnemyGenerator::GenerateAllEnemies() {
    Transform* parent = enemyPool ? &enemyPool->transform() : nullptr;
    for (const EnemyData& data : enemiesData) {
        for (int i = 0; i < data.maxCount; ++i) {
            GameObject* go = Resources::Instantiate(data.enemyTemplate);
            Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr;
            if (!enemy) {
                Log::Error(Str() << "EnemyGenerator: template \"" << data.enemyTemplate
                                 << "\" makes no creature; its places in the pool stay empty");
                if (go) Object::Destroy(go);
                // Leaves only the inner loop: a broken template is logged once and the remaining
                // pool lines are still built.
                break;
            }
            enemy->Reset();
            enemy->EnableComponents(false, false);
            go->SetActive(false);
            enemyList.emplace_back(enemy);
            if (parent) go->transform().SetParent(parent, true);
        }
    }
}

void EnemyGenerator::CalculateMaxEnemies() {
    maxEnemies = 0;
    for (const EnemyData& d : enemiesData) maxEnemies += d.maxCount;
}

void EnemyGenerator::SetEnemyPlacementInterval(float time) {
    // Cancelling first means a switch between land and water restarts the one timer instead of
    // adding a second. The first batch comes after half the interval, so 15 gives 7.5 s and then
    // every 15 s.
    CancelInvoke(kPlaceRegularEnemies);
    InvokeRepeating(kPlaceRegularEnemies, time * 0.5f, time, [this] { PlaceRegularEnemies(); });
}

void EnemyGenerator::SetEnemyPlacementForLand() {
    isInWater = false;
    SetEnemyPlacementInterval(kPlacementInterval);
}

void EnemyGenerator::SetEnemyPlacementForWater() {
    isInWater = true;
    SetEnemyPlacementInterval(kPlacementInterval);
}

void EnemyGenerator::StopGeneration() { CancelInvoke(); }

void EnemyGenerator::OnDestroy() { CancelInvoke(); }

void EnemyGenerator::PlaceRegularEnemies() { PlaceEnemies(false, -1); }

void EnemyGenerator::PlaceEnemies(bool areInitialOnes, int maxEnemiesToPlace) {
    if (!canPlaceEnemies) return;
    CalculateMaxEnemies();
    const int free = maxEnemies - totalEnemies;
    if (free <= 0) return;
    int n = 1;
    // -1 asks for a random size. Roll excludes its upper bound, so Roll(2, 5) + 1 gives 3 to 5
    // creatures; with five or fewer places left the batch stays at one.
    if (maxEnemiesToPlace == -1 && free > 5)
        n = Roll(2, 5) + 1;
    else if (free >= 6)
        n = maxEnemiesToPlace;
    const Vec3 back{0.0f, 0.0f, -1.0f};
    const Vec3 left{-1.0f, 0.0f, 0.0f};
    const Vec3 right{1.0f, 0.0f, 0.0f};
    for (int i = 1; i <= n; ++i) {
        Vec3 dir = back;
        Vec2 offset{0.0f};
        // The first three places need no offset because their directions differ. Later ones reuse
        // right and left, so a random shift of 35 to 69 on x and z keeps them off the earlier
        // spots.
        switch (i) {
            case 1: dir = back; break;
            case 2: dir = left; break;
            case 3: dir = right; break;
            case 4: {
                const Vec2 xz = GetXAndZRandomAddValues(areInitialOnes);
                dir = right;
                offset = {xz.x, -xz.y};
                break;
            }
            default: {
                const Vec2 xz = GetXAndZRandomAddValues(areInitialOnes);
                dir = left;
                offset = {-xz.x, -xz.y};
                break;
            }
        }
        AddEnemy(dir, areInitialOnes, offset, nullptr);
    }
    totalEnemies += n;
}

float EnemyGenerator::GetAddValue(bool areInitialOnes) {
    // With placementDifference at 30 this gives 35 to 49, so 87.5 to 122.5 after scaling. Initial
    // creatures subtract a second roll, which brings the range to 16 to 44, or 40 to 110.
    float v = placementDifference + static_cast<float>(Roll(5, 20));
    if (areInitialOnes) v -= static_cast<float>(Roll(5, 20));
    return v * 2.5f;
}

Vec2 EnemyGenerator::GetXAndZRandomAddValues(bool /*areInitialOnes*/) {
    const float x = static_cast<float>(Roll(35, 70));
    const float z = static_cast<float>(Roll(35, 70));
    return {x, z};
}

void EnemyGenerator::AddEnemy(const Vec3& dir, bool areInitialOnes, const Vec2& addVector, Enemy* enemy) {
    if (!enemy) enemy = GetEnemyToAdd();
    if (!enemy) return;
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* player = gc ? gc->Player() : nullptr;
    if (!player) return;
    // The direction is in the player's local space and turns with the player, while addVector is
    // added afterwards along the world axes, its y going to world z.
    const Vec3 p = player->transform().TransformPoint(dir * GetAddValue(areInitialOnes));
    enemy->transform().SetPosition({p.x + addVector.x, 200.0f, p.z + addVector.y});
    enemy->gameObject().SetActive(true);
    enemy->Init(nullptr);
}

Enemy* EnemyGenerator::GetEnemyToAdd() {
    EnemyType type = GetEnemyTypeToAdd(EnemyType::kEnemyNone);
    // Up to three types are tried. Each new draw is given the type that just had no free creature,
    // so it comes back with a different one or with kEnemyNone, which ends the search.
    for (int searched = 0; searched < 3; ++searched) {
        for (const Ref<Enemy>& ref : enemyList) {
            Enemy* e = ref.get();
            if (e && e->state == Constants::EnemyState::kEnemyFree && e->type == type && !e->isColliderTriggerEnemy)
                return e;
        }
        if (searched == 2) break;
        type = GetEnemyTypeToAdd(type);
        if (type == EnemyType::kEnemyNone) break;
    }
    return nullptr;
}

EnemyType EnemyGenerator::GetEnemyTypeToAdd(EnemyType oldType) {
    EnemyType fallback = EnemyType::kEnemyNone;
    for (int attempts = 0; attempts < 4; ++attempts) {
        const int r = Roll(0, maxEnemies);
        EnemyType result = fallback;
        int sum = 0;
        // Walks a running sum of the counts, so larger groups are drawn more often. With counts 10
        // and 5, a roll of 4 picks the first type (10 > 5) and a roll of 11 the second (15 > 12).
        for (const EnemyData& d : enemiesData) {
            sum += d.maxCount;
            if (sum > r + 1) {
                result = d.type;
                break;
            }
        }
        // A repeat of oldType is rolled again, at most four times in all, before the method gives
        // up with kEnemyNone.
        if (result != oldType) return result;
        fallback = oldType;
    }
    return EnemyType::kEnemyNone;
}

void EnemyGenerator::ReduceEnemies(Enemy* enemy) {
    --totalEnemies;
    // Creatures without an extra role stay listed, so the pool can hand them out again once they
    // are free. Those with a role are unlisted and destroyed.
    if (!enemy || enemy->extra == Constants::ExtraType::kExtraNone) return;
    auto it =
        std::find_if(enemyList.begin(), enemyList.end(), [enemy](const Ref<Enemy>& r) { return r.get() == enemy; });
    if (it == enemyList.end()) return;
    enemyList.erase(it);
    Object::Destroy(enemy);
}

void EnemyGenerator::AddEnemy(Enemy* enemy) {
    if (!enemy) return;
    // A creature listed twice would also appear twice in GetProvokedEnemies.
    for (const Ref<Enemy>& r : enemyList)
        if (r.get() == enemy) return;
    enemyList.emplace_back(enemy);
}

std::vector<Enemy*> EnemyGenerator::GetProvokedEnemies() const {
    std::vector<Enemy*> out;
    for (const Ref<Enemy>& r : enemyList)
        if (Enemy* e = r.get(); e && e->IsProvoked()) out.push_back(e);
    return out;
}

}  // namespace wk
