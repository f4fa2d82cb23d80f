// BossLadderData: reading the ladder's file.
#include "game/content/BossLadderData.h"

#include <algorithm>
#include <optional>

#include "engine/data/DataFile.h"

namespace wk {
namespace {

// Turns the ladder's data table into the lists the rest of the game reads, checking each name and
// number on the way. Read fills the giants and their looks first, because its path helper resolves
// creature names against them; the three boss levels go through one shared helper, then come water
// packs, family entries and landmarks. A bad value is recorded as an error on its own table and
// reading goes on, so one pass can report several mistakes. Read appends to its lists without
// clearing them, so it expects a fresh object.
bool IsLandmark(const std::string& name) {
    return std::any_of(std::begin(BossLadderData::kLandmarks), std::end(BossLadderData::kLandmarks),
                       [&](const char* l) { return name == l; });
}

}  // namespace

void BossLadderData::Read(const DataTable& root, const CreatureRoster& species) {
    // The giants first: the entries name them.
    const DataTable creatures = root.RequireTable("creatures");
    const DataTable defaults = creatures.RequireTable(CreatureRoster::kDefaults);
    for (const std::string& name : creatures.Keys()) {
        if (name == CreatureRoster::kDefaults) continue;
        const DataTable t = creatures.GetTable(name).Inheriting(defaults);
        giants.Add(CreatureRoster::ReadOne(t, name));
        // Only a boss has a look of its own; its helpers look like creatures.
        const DataTable look = t.GetTable("boss");
        if (look.IsPresent()) {
            BossLook l;
            l.glow = look.RequireVec3("glow");
            l.crown = look.RequireVec3("crown");
            l.roarPitch = look.RequireFloat("roarPitch");
            // The Has test keeps the range message for a pitch that is really in the file, so a
            // missing key isn't also reported as out of range.
            if (look.Has("roarPitch") && l.roarPitch <= 0.0f) look.Error("roarPitch", "must be above 0");
            looks[name] = l;
        }
    }
    // Giants are looked up before species, so a name found in both becomes "Bosses/<name>". With
    // mustBeGiant a plain species is refused. An empty result means the name was not resolved and
    // the error is already recorded; callers test for that.
    auto path = [&](const DataTable& t, const char* key, bool mustBeGiant) -> std::string {
        const std::string name = t.RequireString(key);
        if (giants.Find(name)) return GiantPath(name);
        if (!mustBeGiant && species.Find(name)) return "Creatures/" + name;
        t.Error(key, "\"" + name + "\" is not " + (mustBeGiant ? "a giant of [creatures]" : "a giant or a species"));
        return {};
    };

    const DataTable ladder = root.RequireTable("ladder");
    auto level = [&](const char* key, std::vector<BossLadderEntry>& out) {
        for (const DataTable& e : ladder.GetTables(key)) {
            BossLadderEntry entry;
            const std::string boss = e.RequireString("boss");
            const std::optional<BossType> type = TryParse<BossType>(boss);
            if (!type) {
                // An unknown boss ends this entry at once, so its creature and helper are not
                // looked at.
                e.Error("boss", "\"" + boss + "\" is not a boss (Carnotaurus ... stripeClan)");
                continue;
            }
            entry.bossType = *type;
            entry.creature = path(e, "creature", true);
            entry.helper = e.Has("helper") ? path(e, "helper", false) : std::string();
            // The count is required only beside a helper. Without one it may be left out, but a
            // count that is given still gets the range check below.
            entry.maxHelpers = e.Has("helper") ? e.RequireInt("helpers") : e.GetInt("helpers", 0);
            if (entry.maxHelpers < 0 || entry.maxHelpers > kMaxHelpers) {
                e.Error("helpers", "must be 0 to 5");
                // Clamping keeps the data inside its range after the error: 9 becomes 5 and -2
                // becomes 0.
                entry.maxHelpers = std::clamp(entry.maxHelpers, 0, kMaxHelpers);
            }
            // An absent or unresolved helper leaves the path empty, so the count must be 0 or
            // there would be helpers with no template to build.
            if (entry.helper.empty()) entry.maxHelpers = 0;
            // Only an unresolved creature drops the entry; a boss with a bad helper stays and
            // stands alone.
            if (!entry.creature.empty()) out.push_back(entry);
        }
    };
    level("normal", normal);
    level("clans", clans);
    level("super", super);

    for (const DataTable& e : ladder.GetTables("water")) {
        WaterPackEntry w;
        // Unlike a boss, a water pack may be a giant or an ordinary species.
        w.creature = path(e, "creature", false);
        w.maxCount = e.RequireInt("count");
        if (w.maxCount < 1 || w.maxCount > kMaxWaterCount) {
            e.Error("count", "must be 1 to 6");
            w.maxCount = std::clamp(w.maxCount, 1, kMaxWaterCount);
        }
        if (!w.creature.empty()) water.push_back(w);
    }
    for (const DataTable& e : ladder.GetTables("family")) {
        ClanFamilyEntry f;
        f.familyNumber = e.RequireInt("number");
        f.shouldBeNear = e.RequireBool("near");
        f.tint = e.RequireVec3("tint");
        family.push_back(f);
    }

    const DataTable spawns = root.RequireTable("spawns");
    spawnPoints = spawns.RequireStrings("points");
    waterPoints = spawns.RequireStrings("water_points");
    for (const std::string& p : spawnPoints)
        if (!IsLandmark(p)) spawns.Error("points", "\"" + p + "\" is not a landmark (ridge, lava, cave, lake, river)");
    for (const std::string& p : waterPoints)
        if (p != "lake" && p != "river")
            spawns.Error("water_points", "\"" + p + "\" is not a water point (lake, river)");
    // Each level's entries are counted against the same landmark list, so the longest level
    // decides: sizes 3, 5 and 2 need 5 landmarks. Entries dropped above don't count, and spare
    // landmarks are fine.
    const std::size_t needed = std::max({normal.size(), clans.size(), super.size()});
    if (spawnPoints.size() < needed)
        spawns.Error("points", "a level has " + std::to_string(needed) + " entries but only " +
                                   std::to_string(spawnPoints.size()) + " landmarks are given");
}

}  // namespace wk
