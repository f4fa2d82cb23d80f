// SurpriseTable: the surprise pick-ups' data (data/world/surprises.toml): how many places
// the world holds and what a surprise may be (every kind at least once). Read once;
// mistakes are reported as "file:line: key: what is wrong" and the entry is left out.
#pragma once

#include <vector>

#include "game/content/SurpriseData.h"

namespace wk {

class DataFile;

struct SurpriseTable {
    static constexpr const char* kFile = "world/surprises.toml";

    int spots{};
    std::vector<SurpriseData> surprises;

    static SurpriseTable Read(DataFile& file);
    static const SurpriseTable& Shipped();
};

}  // namespace wk
