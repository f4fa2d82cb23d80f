// CreaturePopulation: reading each skin's pool and groups.
#include "game/content/CreaturePopulation.h"

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/CreatureTemplate.h"

namespace wk {
namespace {

// Reads what lives in each skin's world and answers lookups by skin. Read walks the file's tables,
// one per skin, and builds a SkinPopulation from its pool and its groups, with CheckSpecies
// testing names against the roster, which must be filled beforehand. Faulty pool entries are left
// out, while a faulty group is reported and still kept. For then returns the stored population.
bool KnownLandmark(const std::string& name) {
    static const char* const kNames[] = {"Lake",   "Shelter", "Lava",   "Centre", "Spawn1",
                                         "Spawn2", "Spawn3",  "Spawn4", "Spawn5"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

// An empty name passes, because for a group's creatures it means there are none.
void CheckSpecies(const DataTable& t, std::string_view key, const std::string& name, const CreatureRoster& roster) {
    if (!name.empty() && !roster.Find(name)) t.Error(key, "no species \"" + name + "\" in creatures/species.toml");
}

}  // namespace

// Adds up the counts, not the entries: 3 of one species and 5 of another give 8.
int SkinPopulation::PoolSize() const {
    int n = 0;
    for (const PoolEntry& e : pool) n += e.maxCount;
    return n;
}

void CreaturePopulation::Read(const DataTable& root, const CreatureRoster& roster) {
    // A second Read replaces the old content, including populations put in through Set.
    skins_.clear();
    const DataTable groupDefaults = root.RequireTable(kDefaults).RequireTable("group");
    for (const std::string& key : root.Keys()) {
        if (key == kDefaults) continue;
        const DataTable t = root.GetTable(key);
        // The table's key must be the name of a ReskinGameType value; any other is reported and
        // its table skipped.
        const auto skin = TryParse<ReskinGameType>(key);
        if (!skin) {
            root.Error(key, "no skin of that name");
            continue;
        }
        SkinPopulation p;
        p.placementDifference = t.RequireFloat("placementDifference");
        if (p.placementDifference < 0.0f) t.Error("placementDifference", "must not be negative");
        // Without a pool the whole skin is skipped, groups included, and For gives the empty
        // population for it.
        if (!t.Require("pool")) continue;
        for (const DataTable& e : t.GetTables("pool")) {
            PoolEntry entry;
            entry.species = e.RequireString("species");
            entry.maxCount = e.RequireInt("count");
            CheckSpecies(e, "species", entry.species, roster);
            if (e.Has("count") && entry.maxCount <= 0) e.Error("count", "must be above 0");
            // The species is looked up again because CheckSpecies only reports. Keeping unknown
            // names and counts of 0 or less out means PoolSize adds up positive numbers only.
            if (!entry.species.empty() && roster.Find(entry.species) && entry.maxCount > 0) p.pool.push_back(entry);
        }
        for (const DataTable& table : t.GetTables("group")) {
            // The group's own values win, and the shared defaults fill in what it leaves out.
            const DataTable g = table.Inheriting(groupDefaults);
            CreatureGroup group;
            group.name = g.RequireString("name");
            group.landmark = g.RequireString("landmark");
            if (!group.landmark.empty() && !KnownLandmark(group.landmark))
                g.Error("landmark", "unknown landmark \"" + group.landmark + "\"");
            group.offset = g.RequireVec3("offset");
            group.smallCount = g.RequireInt("smallCount");
            // Without small creatures there is no species to name and no circle to spread on.
            if (group.smallCount > 0) {
                group.smallSpecies = g.RequireString("smallSpecies");
                group.spread = g.RequireFloat("spread");
            } else {
                group.smallSpecies = g.GetString("smallSpecies");
                group.spread = g.GetFloat("spread", 0.0f);
            }
            // A group without a big creature or a message simply has none.
            group.bigSpecies = g.GetString("bigSpecies");
            // Both radii are required even for a group without a big creature; the group defaults
            // can supply them.
            group.smallTriggerRadius = g.RequireFloat("smallTriggerRadius");
            group.bigTriggerRadius = g.RequireFloat("bigTriggerRadius");
            group.notification = g.GetString("notification");
            CheckSpecies(g, "smallSpecies", group.smallSpecies, roster);
            CheckSpecies(g, "bigSpecies", group.bigSpecies, roster);
            if (group.smallCount < 0) g.Error("smallCount", "must not be negative");
            if (group.spread < 0.0f) g.Error("spread", "must not be negative");
            if (g.Has("smallTriggerRadius") && group.smallTriggerRadius <= 0.0f)
                g.Error("smallTriggerRadius", "must be above 0");
            if (g.Has("bigTriggerRadius") && group.bigTriggerRadius <= 0.0f)
                g.Error("bigTriggerRadius", "must be above 0");
            // The errors above don't hold the group back, so it is stored with its values as read.
            p.groups.push_back(group);
        }
        skins_[*skin] = std::move(p);
    }
}

// Returns a reference, so the empty population is static to outlive the call. A reference to a
// stored skin lasts only until the next Read, which clears the map.
const SkinPopulation& CreaturePopulation::For(ReskinGameType skin) const {
    static const SkinPopulation kEmpty;
    auto it = skins_.find(skin);
    return it == skins_.end() ? kEmpty : it->second;
}

}  // namespace wk
