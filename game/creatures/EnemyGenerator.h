// EnemyGenerator: the population of the open world. When the free-roaming game starts
// (Init) it builds its whole pool — every creature of the skin's pool data, each used
// once — and every 15 s places a batch of not yet placed ones on the ground behind and
// beside the player, until the pool runs out. The session reaches it as
// GameController::enemyGenerator; hand-placed creatures list themselves with
// AddEnemy(enemy) so GetProvokedEnemies sees them too.
//
// The pool lives under `enemyPool` for the scene's life; the generator's repeated
// placement stops with StopGeneration (game over) or the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "game/core/Constants.h"

namespace wk {

class Enemy;

// One line of the pool's composition: a creature template and how many of it.
struct EnemyData {
    std::string enemyTemplate;  // resource path, "Creatures/Deer"
    int maxCount = 0;
    Constants::EnemyType type = Constants::EnemyType::kEnemyLand;  // the template's habitat
};

class EnemyGenerator : public Behaviour {
public:
    static constexpr const char* kPlaceRegularEnemies = "PlaceRegularEnemies";
    static constexpr float kPlacementInterval = 15.0f;

    // ---- Template values ----
    Ref<GameObject> enemyPool;
    std::vector<EnemyData> enemiesData;
    float placementDifference = 30.0f;
    LayerMask enemyPlacementLayer = Layers::kAll;

    // ---- Run-time state ----
    int maxEnemies = 0;
    int totalEnemies = 0;
    std::vector<Ref<Enemy>> enemyList;
    bool canPlaceEnemies = false;
    bool isInCave = false;
    bool isInWater = false;

    // The random integer range draws go through ([min, max)); tests script it.
    std::function<int(int, int)> randomRange;

    void SetCanPlaceEnemies(bool can) { canPlaceEnemies = can; }
    void SetIsInCave(bool inCave) { isInCave = inCave; }

    void Init();
    void StopGeneration();
    void SetEnemyPlacementForLand();
    void SetEnemyPlacementForWater();
    void SetEnemyPlacementInterval(float time);
    void PlaceRegularEnemies();
    void PlaceEnemies(bool areInitialOnes, int maxEnemiesToPlace);
    void GenerateAllEnemies();
    void CalculateMaxEnemies();
    Enemy* GetEnemyToAdd();
    Constants::EnemyType GetEnemyTypeToAdd(Constants::EnemyType oldType);
    float GetAddValue(bool areInitialOnes);
    Vec2 GetXAndZRandomAddValues(bool areInitialOnes);
    void AddEnemy(const Vec3& dir, bool areInitialOnes, const Vec2& addVector, Enemy* enemy);
    void AddEnemy(Enemy* enemy);
    void ReduceEnemies(Enemy* enemy);
    std::vector<Enemy*> GetProvokedEnemies() const;

    // The generator of the live session, or null.
    static EnemyGenerator* Current();

protected:
    void OnDestroy() override;

private:
    int Roll(int min, int max) const;
};

}  // namespace wk
