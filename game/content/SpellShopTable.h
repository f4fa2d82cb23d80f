// SpellShopTable: the spell shop's data (data/spells/shop.toml): per spell its display
// name, unlock level, price and purchase count, in the order the file lists them. Read
// once; a spell the file leaves out or gets wrong keeps a sound default and the mistake
// is reported as "file:line: key: what is wrong".
#pragma once

#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace wk {

class DataFile;

struct SpellShopEntry {
    MagicType type = MagicType::kFireball;
    std::string name;
    int unlockLevel = 0;
    int price = 1000;
    int count = 1;
};

class SpellShopTable {
public:
    static constexpr const char* kFile = "spells/shop.toml";

    // The shipped table (GameData's; every spell present, in file order first).
    static const std::vector<SpellShopEntry>& Entries();
    static const SpellShopEntry& Get(MagicType type);
    // Reads a table from a parsed file; mistakes are recorded in the file's errors.
    static std::vector<SpellShopEntry> Read(DataFile& file);
};

}  // namespace wk
