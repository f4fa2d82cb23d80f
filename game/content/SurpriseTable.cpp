// SurpriseTable: reading the surprises' file.
#include "game/content/SurpriseTable.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {

SurpriseTable SurpriseTable::Read(DataFile& file) {
    SurpriseTable t;
    const DataTable& root = file.Root();
    t.spots = root.RequireInt("spots");
    if (t.spots < 0) root.Error("spots", "must be 0 or more");
    std::set<SurpriseItemType> kinds;
    for (const DataTable& entry : root.GetTables("surprise")) {
        const std::string name = entry.RequireString("type");
        const std::optional<SurpriseItemType> type = TryParse<SurpriseItemType>(name);
        if (!type) {
            entry.Error("type", "not a surprise type (kFillHunger ... kMagicThunderbolt)");
            continue;
        }
        SurpriseData d;
        d.type = *type;
        kinds.insert(d.type);
        // Free points come with their amount and the nymph who brings them; a giant with
        // the creatures it is drawn from. The other kinds have nothing more to say.
        if (d.type == SurpriseItemType::kFreePoints) {
            d.val = entry.RequireInt("points");
            d.nymph = entry.RequireString("nymph");
            if (entry.Has("points") && d.val <= 0) entry.Error("points", "free points must be above 0");
        }
        if (d.type == SurpriseItemType::kEnemyGiant) d.enemies = entry.RequireStrings("creatures");
        t.surprises.push_back(d);
    }
    // Every kind of surprise can be found; a list without one of them is a cut-off file.
    for (SurpriseItemType kind : AllValues<SurpriseItemType>())
        if (!kinds.count(kind)) root.Error("surprise", std::string("no surprise of type ") + std::string(NameOf(kind)));
    file.ReportUnread();
    return t;
}

const SurpriseTable& SurpriseTable::Shipped() { return GameData::Get().surprises; }

}  // namespace wk
