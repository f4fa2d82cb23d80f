// WaveGroup: reading and checking the arena's levels.
#include "game/creatures/WaveGroup.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

namespace wk {

// Turns the arena's level tables into lists of waves and keeps one parsed copy for the rest of the
// run. Shipped loads the file on its first call and hands the root to Read, which walks levels,
// then waves, then the keys of each wave, and records errors on the tables instead of stopping.
// The wave total is what Read holds against the limit of six; the group total adds up the waves
// that were kept.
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

ArenaLevels ArenaLevels::Read(const DataTable& root) {
    ArenaLevels levels;
    const std::vector<DataTable> tables = root.GetTables("level");
    for (const DataTable& level : tables) {
        WaveGroup group;
        for (const DataTable& wave : level.GetTables("wave")) {
            WaveData data;
            bool ok = true;
            // Each key is itself a creature template and its value the count: a wave with one key
            // at 2 and another at 3 gives two entries and a total of 5.
            for (const std::string& creature : wave.Keys()) {
                const int count = wave.GetInt(creature, 0);
                if (count < 1) {
                    wave.Error(creature, "a count of at least 1 is needed");
                    ok = false;
                    // Going on lets the remaining keys report their errors too, though one bad
                    // count already drops the whole wave.
                    continue;
                }
                data.enemyDatas.push_back({creature, count});
            }
            if (data.enemyDatas.empty()) {
                wave.Error("", "a wave needs at least one creature");
                ok = false;
            } else if (data.CreatureCount() > WaveData::kMaxCreatures) {
                wave.Error(data.enemyDatas.back().enemyTemplate,
                           "the wave holds " + std::to_string(data.CreatureCount()) + " creatures; at most " +
                               std::to_string(WaveData::kMaxCreatures) + " fit around the player");
                ok = false;
            }
            if (ok) group.waves.push_back(std::move(data));
        }
        if (group.waves.empty()) level.Error("wave", "a level needs at least one wave");
        // Pushed even without waves, so that the levels after it keep their index.
        levels.waveGroups.push_back(std::move(group));
    }
    if (static_cast<int>(levels.waveGroups.size()) != kLevelCount)
        root.Error("level", "the arena has " + std::to_string(kLevelCount) + " levels; the file gives " +
                                std::to_string(levels.waveGroups.size()));
    return levels;
}

const ArenaLevels& ArenaLevels::Shipped() {
    static const ArenaLevels shipped = [] {
        const auto file = DataFile::Load(DataPaths::File(kFile));
        ArenaLevels levels = Read(file->Root());
        file->ReportUnread();
        if (!file->LogErrors()) Log::Error("ArenaLevels: fix the lines above; levels missing from the file stay empty");
        return levels;
    }();
    return shipped;
}

}  // namespace wk
