// WaveGroup: reading and checking the arena's levels.
#include "game/content/WaveGroup.h"

#include <utility>

#include "engine/data/DataFile.h"
#include "game/content/CreatureTemplate.h"

namespace wk {

// Adds up the counts, not the rows: entries of 3 and 2 make 5. Read holds this sum to
// kMaxCreatures.
int WaveData::CreatureCount() const {
    int n = 0;
    for (const WaveEnemy& e : enemyDatas) n += e.maxCount;
    return n;
}

int WaveGroup::CreatureCount() const {
    int n = 0;
    for (const WaveData& w : waves) n += w.CreatureCount();
    return n;
}

// Mistakes are recorded and reading continues, so the returned levels may hold out-of-range scales
// or a level without waves; the file's errors decide whether the result is usable. A null roster
// skips the species check.
ArenaLevels ArenaLevels::Read(const DataTable& root, const CreatureRoster* roster) {
    ArenaLevels levels;
    levels.winPoints = root.RequireInt("winPoints");
    if (root.Has("winPoints") && levels.winPoints < 0) root.Error("winPoints", "must not be negative");
    const std::vector<DataTable> tables = root.GetTables("level");
    for (const DataTable& level : tables) {
        WaveGroup group;
        // Pairs each key with the address of its field, so both scales share one read and one
        // range test.
        for (const auto& [key, scale] :
             {std::pair{"health", &group.healthScale}, std::pair{"damage", &group.damageScale}}) {
            *scale = level.RequireFloat(key);
            if (level.Has(key) && (*scale < 0.1f || *scale > kMaxScale))
                level.Error(key, "a scale from 0.1 to 10 is needed");
        }
        for (const DataTable& wave : level.GetTables("wave")) {
            WaveData data;
            // One bad creature drops the whole wave, yet the remaining entries are still checked
            // so their errors appear too.
            bool ok = true;
            for (const std::string& creature : wave.Keys()) {
                const int count = wave.GetInt(creature, 0);
                if (roster && !roster->Find(creature)) {
                    wave.Error(creature, "is no species of the creature roster");
                    ok = false;
                    continue;
                }
                if (count < 1) {
                    wave.Error(creature, "a count of at least 1 is needed");
                    ok = false;
                    continue;
                }
                data.enemyDatas.push_back({creature, count});
            }
            // A wave whose entries were all refused gets this error on top of theirs.
            if (data.enemyDatas.empty()) {
                wave.Error("", "a wave needs at least one creature");
                ok = false;
            } else if (data.CreatureCount() > WaveData::kMaxCreatures) {
                // Counts of 4 and 3 total 7 and are refused; exactly 6 passes. The error is placed
                // at the last creature accepted into the wave.
                wave.Error(data.enemyDatas.back().species,
                           "the wave holds " + std::to_string(data.CreatureCount()) + " creatures; at most " +
                               std::to_string(WaveData::kMaxCreatures) + " fit around the player");
                ok = false;
            }
            if (ok) group.waves.push_back(std::move(data));
        }
        if (group.waves.empty()) level.Error("wave", "a level needs at least one wave");
        // Pushed even without waves, so level n stays at waveGroups[n - 1] and the count below
        // reflects the levels in the file.
        levels.waveGroups.push_back(std::move(group));
    }
    if (static_cast<int>(levels.waveGroups.size()) != kLevelCount)
        root.Error("level", "the arena has " + std::to_string(kLevelCount) + " levels; the file gives " +
                                std::to_string(levels.waveGroups.size()));
    return levels;
}

}  // namespace wk
