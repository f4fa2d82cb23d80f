// SurpriseTable: reading the surprises' file.
#include "game/content/SurpriseTable.h"

#include <memory>
#include <optional>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {

SurpriseTable SurpriseTable::Read(DataFile& file) {
    SurpriseTable t;
    const DataTable& root = file.Root();
    t.spots = root.GetInt("spots", 16);
    if (t.spots < 0) {
        root.Error("spots", "must be 0 or more");
        t.spots = 0;
    }
    for (const DataTable& entry : root.GetTables("surprise")) {
        const std::string name = entry.GetString("type");
        const std::optional<SurpriseItemType> type = TryParse<SurpriseItemType>(name);
        if (!type) {
            entry.Error("type", "not a surprise type (kFillHunger ... kMagicThunderbolt)");
            continue;
        }
        SurpriseData d;
        d.type = *type;
        d.val = entry.GetInt("points", 0);
        d.nymph = entry.GetString("nymph");
        d.enemies = entry.GetStrings("creatures");
        if (d.type == SurpriseItemType::kFreePoints && d.val <= 0) entry.Error("points", "free points must be above 0");
        if (d.type == SurpriseItemType::kEnemyGiant && d.enemies.empty())
            entry.Error("creatures", "a giant needs at least one creature template");
        t.surprises.push_back(d);
    }
    file.ReportUnread();
    return t;
}

const SurpriseTable& SurpriseTable::Shipped() { return GameData::Get().surprises; }

}  // namespace wk
