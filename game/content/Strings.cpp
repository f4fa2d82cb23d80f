/*
 * Flattens a language table into one map from section-and-name keys to texts and serves lookups
 * from it. Read builds the map from the parsed file; Strings::Get then asks the table held by
 * GameData through Find. A key that Find cannot resolve is answered from a function-local set,
 * which also limits the warning to the first request.
 */
#include "game/content/Strings.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {

StringTable StringTable::Read(const DataTable& root) {
    StringTable table;
    for (const std::string& section : root.Keys()) {
        const DataTable t = root.GetTable(section);
        if (!t.IsPresent()) continue;  // GetTable reported the wrong type
        for (const std::string& name : t.Keys()) {
            std::string key = section;
            key += '.';
            key += name;
            table.texts_[key] = t.RequireString(name);
        }
    }
    return table;
}

const std::string* StringTable::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

const std::string& Strings::Get(std::string_view key) {
    if (const std::string* text = GameData::Get().strings.Find(key)) return *text;
    // Missing: the key itself, kept so the reference stays valid; one line per key.
    static std::set<std::string, std::less<>> missing;
    auto it = missing.find(key);
    if (it == missing.end()) {
        // Set nodes never move, so references handed out earlier survive later insertions.
        it = missing.emplace(key).first;
        Log::Warning(Str() << DataPaths::File(kFile).string() << ": no text \"" << key << "\"; it shows as its key");
    }
    return *it;
}

}  // namespace wk
