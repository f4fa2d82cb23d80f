// BossLadderData: the boss ladder of the open world as data/bosses/ladder.toml gives it —
// the three levels (normal bosses, enemy clans, super bosses) with each boss's creature
// and helpers, the water packs, the player's clan family entries, the landmarks the
// entries stand at, and the giants' own creature tables with their boss looks. Read once
// into GameData; the ladder controller and the boss templates read it from there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"
#include "game/content/CreatureTemplate.h"

namespace wk {

class DataTable;

struct BossLadderEntry {
    BossType bossType = BossType::Carnotaurus;
    std::string creature;  // template path of the boss ("Bosses/<name>")
    std::string helper;    // template path of its helpers ("Bosses/<name>" or "Creatures/<name>")
    int maxHelpers = 0;    // 0 to 5
};

struct WaterPackEntry {
    std::string creature;  // template path
    int maxCount = 0;      // 1 to 6
};

struct ClanFamilyEntry {
    int familyNumber = 0;
    bool shouldBeNear = false;  // placed near the player instead of at its spawn point
    Vec3 tint{};
};

// How a giant shows it is a boss from afar.
struct BossLook {
    Vec3 glow{};        // the body's glow
    Vec3 crown{};       // the hovering spiked crown
    float roarPitch{};  // its attack roar
};

struct BossLadderData {
    static constexpr const char* kFile = "bosses/ladder.toml";
    static constexpr int kMaxHelpers = 5;
    static constexpr int kMaxWaterCount = 6;

    std::vector<BossLadderEntry> normal;
    std::vector<BossLadderEntry> clans;
    std::vector<BossLadderEntry> super;
    std::vector<WaterPackEntry> water;
    std::vector<ClanFamilyEntry> family;
    std::vector<std::string> spawnPoints;  // landmark names, in entry order
    std::vector<std::string> waterPoints;
    CreatureRoster giants;                  // "Bosses/<name>" templates
    std::map<std::string, BossLook> looks;  // by giant name; only bosses have one

    static constexpr const char* kLandmarks[] = {"ridge", "lava", "cave", "lake", "river"};

    // `species` is the world's roster (helpers may name its species).
    void Read(const DataTable& root, const CreatureRoster& species);
    static std::string GiantPath(const std::string& name) { return "Bosses/" + name; }
};

}  // namespace wk
