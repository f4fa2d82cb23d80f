// SpellShopTable: the spell shop's data (data/spells/shop.toml): per spell its display
// name, unlock level, price and purchase count, in the order the file lists them. Read
// once; a spell or a key the file leaves out, or a value it gets wrong, is reported as
// "file:line: key: what is wrong" and stops the launch.
#pragma once

#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace wk {

class DataFile;

struct SpellShopEntry {
    MagicType type = MagicType::kFireball;
    std::string name;
    int unlockLevel{};
    int price{};
    int count{};  // spells one purchase gives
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
