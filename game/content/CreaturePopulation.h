// CreaturePopulation: what lives in each skin's world, as data/creatures/pools.toml gives
// it — the pool the population draws its batches from (species and how many of each, in
// order), the base placement distance, and the hand-placed groups that wait at the
// world's landmarks until the player walks into their trigger.
//
// Species are named by their roster key; a name the roster does not know is refused at
// load, so a pool never asks for a template that does not exist.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"

namespace wk {

class CreatureRoster;
class DataTable;

struct PoolEntry {
    std::string species;
    int maxCount = 0;
};

// A group at a landmark of the world: small creatures around it and an optional big one
// in the middle, each provoked by its own trigger volume.
struct CreatureGroup {
    std::string name;
    std::string landmark;  // "Lake", "Shelter", "Lava", "Spawn1".."Spawn5", "Centre"
    Vec3 offset{};         // from the landmark, metres (y is ignored: the group stands on the ground)
    std::string smallSpecies;
    int smallCount{};
    float spread{};          // radius of the circle the small creatures stand on
    std::string bigSpecies;  // empty: none
    float smallTriggerRadius{};
    float bigTriggerRadius{};
    std::string notification;  // shown once when the group is provoked; empty: none
};

struct SkinPopulation {
    float placementDifference{};
    std::vector<PoolEntry> pool;
    std::vector<CreatureGroup> groups;

    int PoolSize() const;
};

class CreaturePopulation {
public:
    // Reads one table per skin; species are checked against `roster`. The groups inherit
    // what they leave out from [defaults.group].
    void Read(const DataTable& root, const CreatureRoster& roster);
    static constexpr const char* kDefaults = "defaults";

    // The skin's population; an empty one for a skin the file leaves out.
    const SkinPopulation& For(ReskinGameType skin) const;
    void Set(ReskinGameType skin, SkinPopulation population) { skins_[skin] = std::move(population); }

private:
    std::map<ReskinGameType, SkinPopulation> skins_;
};

}  // namespace wk
