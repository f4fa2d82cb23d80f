// SurpriseTable: the surprise pick-ups' data (data/world/surprises.toml): how many places
// the world holds and what a surprise may be. Read once into GameData; mistakes are reported as
// "file:line: key: what is wrong" and the entry is left out.
#pragma once

#include <vector>

#include "game/player/SurpriseData.h"

namespace wk {

class DataTable;

struct SurpriseTable {
    static constexpr const char* kFile = "world/surprises.toml";

    int spots = 16;
    std::vector<SurpriseData> surprises;

    static SurpriseTable Read(const DataTable& root);
    // The shipped table (GameData).
    static const SurpriseTable& Shipped();
};

}  // namespace wk
