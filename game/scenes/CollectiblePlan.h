// CollectiblePlan: the quest items of the open world as content (data/world/
// collectibles.toml): kind, type, landmark, offset, guards, and whether a chest shows from
// the start. Read once; the collectibles builder places what it lists.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class DataTable;

struct CollectibleEntry {
    enum class Kind { kChest, kGem, kBook, kOther };
    Kind kind = Kind::kChest;
    int type = 0;            // the item's enumeration value (ChestType, GemType, ...)
    std::string site;        // a CollectibleSites name
    Vec2 offset{0.0f};       // metres east (x) and north (z) of the site
    bool showAtStart = false;
    std::vector<std::string> guards;  // creature template names
};

struct CollectiblePlan {
    static constexpr const char* kFile = "world/collectibles.toml";
    std::vector<CollectibleEntry> items;

    // Unknown kinds, types and sites, an item listed twice, a guarded chest shown from the
    // start and a gem without guards (it would never appear) are errors of the file; the
    // entry is left out.
    static CollectiblePlan Read(const DataTable& root);
    static const CollectiblePlan& Shipped();
};

}  // namespace wk
