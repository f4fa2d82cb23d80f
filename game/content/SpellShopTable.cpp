// SpellShopTable: reading the spell shop's file.
#include "game/content/SpellShopTable.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {
std::vector<SpellShopEntry> SpellShopTable::Read(DataFile& file) {
    std::vector<SpellShopEntry> out;
    const DataTable& root = file.Root();
    for (const std::string& key : root.Keys()) {
        const std::optional<MagicType> type = TryParse<MagicType>(key);
        DataTable t = root.GetTable(key);
        if (!type) {
            root.Error(
                key,
                "not a spell (kFireball, kLightening, kIceBall, kInvincibility, kHealth, kPlasma, kPoison, kSuper)");
            continue;
        }
        SpellShopEntry e;
        e.type = *type;
        e.name = t.RequireString("name");
        e.unlockLevel = t.RequireInt("unlock_level");
        e.price = t.RequireInt("price");
        e.count = t.RequireInt("count");
        if (e.unlockLevel < 0) t.Error("unlock_level", "must be 0 or more");
        if (e.price < 0) t.Error("price", "must be 0 or more");
        if (t.Has("count") && e.count < 1) t.Error("count", "must be at least 1");
        if (std::any_of(out.begin(), out.end(), [&](const SpellShopEntry& o) { return o.type == e.type; })) continue;
        out.push_back(e);
    }
    // Every spell is sold. One the file forgets is an error; its entry is still there (and
    // sells nothing), so a lookup never misses while the error stops the launch.
    for (MagicType type : AllValues<MagicType>())
        if (std::none_of(out.begin(), out.end(), [&](const SpellShopEntry& o) { return o.type == type; })) {
            root.Error(EnumText(type), "the table is missing: every spell is sold");
            out.push_back(SpellShopEntry{type, EnumText(type)});
        }
    file.ReportUnread();
    return out;
}

const std::vector<SpellShopEntry>& SpellShopTable::Entries() {
    const std::vector<SpellShopEntry>& shipped = GameData::Get().spellShop;
    if (!shipped.empty()) return shipped;
    // A data folder without the file (or with a broken one) stops the launch; tools that
    // skip the check still find every spell, none of them for sale.
    static const std::vector<SpellShopEntry> defaults = [] {
        std::vector<SpellShopEntry> d;
        for (MagicType type : AllValues<MagicType>()) d.push_back(SpellShopEntry{type, EnumText(type)});
        return d;
    }();
    return defaults;
}

const SpellShopEntry& SpellShopTable::Get(MagicType type) {
    const auto& all = Entries();
    auto it = std::find_if(all.begin(), all.end(), [&](const SpellShopEntry& e) { return e.type == type; });
    return *it;  // Read makes sure every spell is there
}

}  // namespace wk
