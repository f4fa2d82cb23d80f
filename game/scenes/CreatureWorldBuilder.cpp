// CreatureWorldBuilder: the population and the landmark groups.
#include "game/scenes/CreatureWorldBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/content/GameData.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyAttackNotification.h"
#include "game/creatures/EnemyCreatorPlace.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/creatures/EnemyTrigger.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

// Returns null when the species is not in the roster, its template yields no object, or the object
// has no Enemy. Callers must check before they use it.
Enemy* HandPlaced(const std::string& species, const Vec3& at, Transform* parent) {
    const CreatureTemplate* t = GameData::Get().creatures.Find(species);
    if (!t) return nullptr;
    GameObject* go = Resources::Instantiate(t->TemplatePath(), at, math::kIdentity, parent);
    Enemy* e = go ? go->GetComponent<Enemy>() : nullptr;
    if (!e) return nullptr;
    e->isColliderTriggerEnemy = true;
    return e;
}

// The trigger knows its group through creatorPlace and its role through type, so one component
// serves both the small creatures and the big one.
void AddTrigger(Engine& engine, EnemyCreatorPlace* place, const Vec3& at, float radius,
                Constants::EnemyTriggerType type) {
    GameObject* go = engine.CreateObject(
        type == Constants::EnemyTriggerType::kEnemyTriggerBig ? "BigTrigger" : "SmallTrigger", &place->transform());
    go->SetLayer(WorldLayers::kTriggers);
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>(radius)->SetIsTrigger(true);
    auto* trigger = go->AddComponent<EnemyTrigger>();
    trigger->creatorPlace = place;
    trigger->type = type;
}

}  // namespace

// Returns false for a name this world cannot resolve, and then leaves out untouched.
bool CreatureWorldBuilder::Landmark(const WorldBuilder::World& world, const std::string& name, Vec3& out) {
    const WorldTerrain& t = *world.terrain;
    if (name == "Lake") {
        out = t.lake().center;
    } else if (name == "Shelter") {
        out = t.shelter().center;
    } else if (name == "Lava") {
        out = t.lava().center;
    } else if (name == "Centre") {
        out = Vec3(0.0f);
    } else if (name.rfind("Spawn", 0) == 0) {
        // Spawn sites are numbered from 1 in the names: "Spawn2" is sites[1]. A name without a
        // number gives 0 and is refused below.
        const int n = std::atoi(name.c_str() + 5);
        const auto& sites = t.spawnSites();
        // The check must come before the conversion to an unsigned index, where 0 - 1 would wrap
        // to a huge number.
        if (n < 1 || n > static_cast<int>(sites.size())) return false;
        out = sites[static_cast<std::size_t>(n - 1)];
    } else {
        return false;
    }
    return true;
}

// Fills the place with its creatures first and adds the triggers afterwards, because whether a
// trigger is needed depends on which creatures could be made.
EnemyCreatorPlace* CreatureWorldBuilder::BuildGroup(Engine& engine, const CreatureGroup& group, const Vec3& centre) {
    GameObject* go = engine.CreateObject("Group " + group.name);
    go->transform().SetPosition(centre);
    auto* place = go->AddComponent<EnemyCreatorPlace>();
    if (!group.notification.empty()) go->AddComponent<EnemyAttackNotification>()->message = group.notification;
    // The creatures drop onto the ground from high above when they start.
    const Vec3 high{0.0f, 200.0f, 0.0f};
    for (int i = 0; i < group.smallCount; ++i) {
        // The small creatures are spread evenly on a circle of radius spread: four of them stand
        // at 0, 90, 180 and 270 degrees.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(group.smallCount, 1));
        const Vec3 at = centre + Vec3(std::cos(a), 0.0f, std::sin(a)) * group.spread + high;
        if (Enemy* e = HandPlaced(group.smallSpecies, at, &go->transform())) {
            // Small creatures are switched off here and wait in the place's list, facing away from
            // the centre. One that could not be made is not listed, so the list holds no nulls.
            e->gameObject().SetActive(false);
            e->transform().SetForward(Vec3(std::cos(a), 0.0f, std::sin(a)));
            place->smallEnemies.emplace_back(e);
        }
    }
    // The big creature is optional and goes to the very centre. Unlike the small ones, it is not
    // switched off here.
    if (!group.bigSpecies.empty())
        if (Enemy* e = HandPlaced(group.bigSpecies, centre + high, &go->transform())) place->bigEnemy = e;
    // Each trigger is added only if it has a creature to act on, so a group whose species are all
    // missing ends up with none.
    if (!place->smallEnemies.empty())
        AddTrigger(engine, place, centre, group.smallTriggerRadius, Constants::EnemyTriggerType::kEnemyTriggerSmall);
    if (place->bigEnemy)
        AddTrigger(engine, place, centre, group.bigTriggerRadius, Constants::EnemyTriggerType::kEnemyTriggerBig);
    return place;
}

CreatureWorldBuilder::Creatures CreatureWorldBuilder::Build(Engine& engine, const WorldBuilder::World& world,
                                                            ReskinGameType skin) {
    Creatures out;
    const SkinPopulation& population = GameData::Get().populations.For(skin);

    GameObject* go = engine.CreateObject("EnemyGenerator");
    auto* generator = go->AddComponent<EnemyGenerator>();
    generator->enemyPool = engine.CreateObject("EnemyPool", &go->transform());
    generator->placementDifference = population.placementDifference;
    generator->enemyPlacementLayer = WorldLayers::GroundMask();
    for (const PoolEntry& entry : population.pool) {
        // A pool entry whose species is not in the roster is skipped without a message. The
        // generator receives template paths and counts, not finished creatures.
        const CreatureTemplate* t = GameData::Get().creatures.Find(entry.species);
        if (!t) continue;
        generator->enemiesData.push_back({t->TemplatePath(), entry.maxCount, t->type});
    }
    out.generator = generator;

    for (const CreatureGroup& group : population.groups) {
        Vec3 at;
        // A group whose landmark does not exist, such as "Spawn5" in a world with four spawn
        // sites, costs only itself; the loop goes on with the next.
        if (!Landmark(world, group.landmark, at)) {
            Log::Warning(Str() << "creature group " << group.name << ": no landmark \"" << group.landmark
                               << "\" in this world; the group is left out");
            continue;
        }
        at += Vec3(group.offset.x, 0.0f, group.offset.z);
        // The landmark's own height is dropped, since the offset may have moved the point to
        // higher or lower ground. "Centre", for one, comes with a height of plain 0.
        at.y = world.terrain->Height(at.x, at.z);
        out.groups.push_back(BuildGroup(engine, group, at));
    }
    return out;
}

}  // namespace wk
