// WaveGroup: the creatures of one arena level, wave by wave. A wave lists creature
// templates with a count; it drops at most six creatures (one per placement direction
// around the player). The twelve groups, one per level, are content
// (data/arena/waves.toml).
#pragma once

#include <string>
#include <vector>

namespace wk {

class CreatureRoster;
class DataTable;

struct WaveEnemy {
    std::string species;  // roster key, e.g. "Wolf"; the template is "Creatures/<species>"
    int maxCount = 1;
    std::string TemplatePath() const { return "Creatures/" + species; }
};

struct WaveData {
    static constexpr int kMaxCreatures = 6;
    std::vector<WaveEnemy> enemyDatas;
    int CreatureCount() const;
};

struct WaveGroup {
    std::vector<WaveData> waves;
    // The level's creatures are this much tougher and harder-biting than the same
    // species in the open world (their roster health and bite, times these).
    float healthScale{};
    float damageScale{};
    int CreatureCount() const;
};

struct ArenaLevels {
    static constexpr const char* kFile = "arena/waves.toml";
    static constexpr int kLevelCount = 12;

    std::vector<WaveGroup> waveGroups;  // level n is waveGroups[n - 1]
    int winPoints{};                    // what winning a level pays (and the win message shows)

    static constexpr float kMaxScale = 10.0f;

    // Reads `winPoints` and the [[level]] tables, each with its `health` and `damage`
    // scales (0.1 to 10) and [[level.wave]] tables of species = count.
    // Records as errors of the file: a wave above six creatures, a count below 1, an
    // empty wave or level, a level count other than twelve; the offending wave is left
    // out. Given the roster, a species that is not in it is an error as well.
    static ArenaLevels Read(const DataTable& root, const CreatureRoster* roster = nullptr);
};

}  // namespace wk
