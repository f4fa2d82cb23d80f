// WaveGroup: the creatures of one arena level, wave by wave. A wave lists creature
// templates with a count; it drops at most six creatures (one per placement direction
// around the player). The twelve groups, one per level, are content
// (data/arena/waves.toml).
#pragma once

#include <string>
#include <vector>

namespace wk {

class DataTable;

struct WaveEnemy {
    std::string enemyTemplate;  // template path of the creature, e.g. "Creatures/Wolf"
    int maxCount = 1;
};

struct WaveData {
    static constexpr int kMaxCreatures = 6;
    std::vector<WaveEnemy> enemyDatas;
    int CreatureCount() const;
};

struct WaveGroup {
    std::vector<WaveData> waves;
    int CreatureCount() const;
};

struct ArenaLevels {
    static constexpr const char* kFile = "arena/waves.toml";
    static constexpr int kLevelCount = 12;

    std::vector<WaveGroup> waveGroups;  // level n is waveGroups[n - 1]

    // Reads [[level]] tables, each with [[level.wave]] entries holding `creatures`
    // (template paths) and `counts`. Records as errors of the file: a wave above six
    // creatures, counts that do not match the creatures, a count below 1, an empty
    // level; the offending wave is left out.
    static ArenaLevels Read(const DataTable& root);
    // The shipped levels, loaded on first use; a damaged file is logged line by line.
    static const ArenaLevels& Shipped();
};

}  // namespace wk
