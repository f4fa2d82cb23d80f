// CollectiblePlan: reading and checking the quest items' layout.
#include "game/content/CollectiblePlan.h"

#include <algorithm>
#include <string_view>
#include <set>
#include <utility>

#include "engine/data/DataFile.h"
#include "game/core/GameEnums.h"
#include "game/content/CreatureTemplate.h"

namespace wk {
namespace {

using Kind = CollectibleEntry::Kind;

// Builds the list of quest items from the file, letting through only entries that pass the checks
// tied to the ok flag. Each entry first has its kind read, which picks the enumeration ReadType
// parses the type with, then its site, offset and guards. A failed check clears ok but reading
// goes on, so one entry can report several errors. The rules that compare fields come last because
// they need the finished entry.
template <NamedEnum E>
bool ReadType(const DataTable& e, int& out) {
    const std::string name = e.RequireString("type");
    if (auto v = TryParse<E>(name)) {
        out = static_cast<int>(*v);
        return true;
    }
    e.Error("type", "'" + name + "' is not a type of this kind");
    return false;
}

}  // namespace

CollectiblePlan CollectiblePlan::Read(const DataTable& root, const CreatureRoster* roster) {
    CollectiblePlan plan;
    plan.rewardPoints = root.RequireInt("rewardPoints");
    if (root.Has("rewardPoints") && plan.rewardPoints < 0) root.Error("rewardPoints", "must not be negative");
    // Items are told apart by kind and type together, since types of different kinds are separate
    // enumerations and may share a number: chest 1 and gem 1 are two items.
    std::set<std::pair<int, int>> seen;
    for (const DataTable& e : root.GetTables("item")) {
        CollectibleEntry item;
        const std::string kind = e.RequireString("kind");
        bool ok = true;
        if (kind == "chest") {
            item.kind = Kind::kChest;
            ok = ReadType<ChestType>(e, item.type);
        } else if (kind == "gem") {
            item.kind = Kind::kGem;
            ok = ReadType<GemType>(e, item.type);
        } else if (kind == "book") {
            item.kind = Kind::kBook;
            ok = ReadType<BookType>(e, item.type);
        } else if (kind == "other") {
            item.kind = Kind::kOther;
            ok = ReadType<OtherMagicItemType>(e, item.type);
        } else {
            e.Error("kind", "'" + kind + "' is not one of chest, gem, book, other");
            e.GetString("type");
            ok = false;
        }
        item.site = e.RequireString("site");
        if (std::none_of(std::begin(kSites), std::end(kSites), [&](std::string_view n) { return n == item.site; })) {
            e.Error("site", "'" + item.site + "' is not one of ridge, riverBend, cave, island, lavaEdge, lakeShore");
            ok = false;
        }
        const std::vector<float> offset = e.GetFloats("offset");
        if (offset.size() == 2) {
            item.offset = {offset[0], offset[1]};
        } else if (e.Require("offset")) {
            e.Error("offset", "two numbers are needed: metres east and north");
        }
        item.showAtStart = e.GetBool("showAtStart", false);
        item.guards = e.GetStrings("guards");
        for (const std::string& g : item.guards) {
            // Without a roster the guard names are taken as they stand.
            if (roster && !roster->Find(g)) {
                e.Error("guards", "'" + g + "' is no species of the creature roster");
                ok = false;
            }
        }
        if (item.kind == Kind::kChest && item.showAtStart && !item.guards.empty()) {
            e.Error("guards", "a chest shown from the start has no guards to beat");
            ok = false;
        }
        // The ok test matters here: an unknown kind leaves item.kind at its default, kChest, and
        // would be judged as a hidden chest. Books and other items may stand without guards.
        if (ok && (item.kind == Kind::kGem || (item.kind == Kind::kChest && !item.showAtStart)) &&
            item.guards.empty()) {
            e.Error("guards", "this item appears when its guards are dead; without guards it never would");
            ok = false;
        }
        // Because ok is tested first, a rejected entry never claims its place in the set. If a gem
        // has a wrong site and is listed again correctly, the second entry is accepted.
        if (ok && !seen.insert({static_cast<int>(item.kind), item.type}).second) {
            e.Error("type", "this item is placed already");
            ok = false;
        }
        // The move empties item, so this must stay the last use of it.
        if (ok) plan.items.push_back(std::move(item));
    }
    return plan;
}

}  // namespace wk
