// CraftingRecipes: the recipe table and its checks.
#include "game/content/CraftingRecipes.h"

#include "game/content/GameData.h"

#include <set>
#include <string>

#include "engine/data/DataFile.h"

namespace wk {
namespace {

// The value named under `key`; an unknown name is an error of the entry.
template <NamedEnum E>
bool ReadName(const DataTable& entry, const char* key, E& out) {
    // On failure out is left as it was, which in a recipe is the field's default value. Callers
    // must therefore drop the recipe when this returns false.
    const std::string name = entry.RequireString(key);
    if (auto value = TryParse<E>(name)) {
        out = *value;
        return true;
    }
    // Lists the accepted names for the message, with a comma before each one but the first:
    // entries A and B give "A, B".
    std::string known;
    for (const auto& e : EnumTraits<E>::entries) known += (known.empty() ? "" : ", ") + std::string(e.name);
    entry.Error(key, "'" + name + "' is not one of " + known);
    return false;
}

}  // namespace

CraftingRecipes CraftingRecipes::Read(const DataTable& root) {
    CraftingRecipes r;
    std::set<MagicType> magics;
    for (const DataTable& e : root.GetTables("magic")) {
        MagicRecipe m;
        bool ok = ReadName(e, "magic", m.magic);
        // ReadName stands before && ok so that it runs even after an earlier failure and each bad
        // name is reported; the other way round, the first error would hide the rest.
        ok = ReadName(e, "book", m.book) && ok;
        ok = ReadName(e, "potion", m.potion) && ok;
        ok = ReadName(e, "other", m.other) && ok;
        // Only a recipe whose names are all good claims its magic, so a faulty entry doesn't block
        // a later correct one.
        if (ok && !magics.insert(m.magic).second) {
            e.Error("magic", "has a recipe already");
            ok = false;
        }
        if (ok) r.magics.push_back(m);
    }
    std::set<int> tatoos;
    for (const DataTable& e : root.GetTables("tattoo")) {
        TatooRecipe t;
        t.tatooNum = e.RequireInt("tattoo");
        bool ok = true;
        // The range is tested first, so 0 or 5 never enters the set. A number in range is claimed
        // before the key and chest are read, so it counts as taken even if one of those names then
        // fails.
        if (t.tatooNum < 1 || t.tatooNum > kMaxTreasureTatoo) {
            e.Error("tattoo", "must be a treasure tattoo, 1 to " + std::to_string(kMaxTreasureTatoo));
            ok = false;
        } else if (!tatoos.insert(t.tatooNum).second) {
            e.Error("tattoo", "has a recipe already");
            ok = false;
        }
        ok = ReadName(e, "key", t.key) && ok;
        ok = ReadName(e, "chest", t.chest) && ok;
        if (ok) r.tatoos.push_back(t);
    }
    return r;
}

const CraftingRecipes& CraftingRecipes::Shipped() { return GameData::Get().crafting; }

}  // namespace wk
