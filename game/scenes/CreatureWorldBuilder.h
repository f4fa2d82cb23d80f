// CreatureWorldBuilder: the creatures of a skin's world in the game scene — the
// population (EnemyGenerator with the skin's pool, idle until the game starts) and the
// hand-placed groups at the world's landmarks with their trigger volumes. Everything it
// places comes from the skin's population data (data/creatures/pools.toml).
#pragma once

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"
#include "game/scenes/WorldBuilder.h"

namespace wk {

class EnemyCreatorPlace;
class EnemyGenerator;
struct CreatureGroup;

class CreatureWorldBuilder {
public:
    struct Creatures {
        EnemyGenerator* generator = nullptr;
        std::vector<EnemyCreatorPlace*> groups;
    };

    static Creatures Build(Engine& engine, const WorldBuilder::World& world, ReskinGameType skin);
    // Where a group's landmark is in this world (y on the ground); false for an unknown name.
    static bool Landmark(const WorldBuilder::World& world, const std::string& name, Vec3& out);
    static EnemyCreatorPlace* BuildGroup(Engine& engine, const CreatureGroup& group, const Vec3& centre);
};

}  // namespace wk
