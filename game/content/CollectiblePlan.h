// CollectiblePlan: the quest items of the open world as content (data/world/
// collectibles.toml): kind, type, landmark, offset, guards, and whether a chest shows from
// the start. Read once; the collectibles builder places what it lists.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class CreatureRoster;
class DataTable;

struct CollectibleEntry {
    enum class Kind { kChest, kGem, kBook, kOther };
    Kind kind = Kind::kChest;
    int type = 0;       // the item's enumeration value (ChestType, GemType, ...)
    std::string site;   // one of kSites
    Vec2 offset{0.0f};  // metres east (x) and north (z) of the site
    bool showAtStart = false;
    std::vector<std::string> guards;  // creature template names
};

struct CollectiblePlan {
    static constexpr const char* kFile = "world/collectibles.toml";
    // The landmarks the world works out (CollectibleSites).
    static constexpr const char* kSites[] = {"ridge", "riverBend", "cave", "island", "lavaEdge", "lakeShore"};
    std::vector<CollectibleEntry> items;
    int rewardPoints{};  // what picking up any quest item pays

    // Unknown kinds, types and sites, an item listed twice, a guarded chest shown from the
    // start, a gem or hidden chest without guards (it would never appear) and, given the
    // roster, a guard that is no roster species are errors of the file; the entry is left
    // out.
    static CollectiblePlan Read(const DataTable& root, const CreatureRoster* roster = nullptr);
};

}  // namespace wk
