// GameData: the list of shipped content files and their readers.
#include "game/content/GameData.h"

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

namespace wk {
namespace {

// Pairs a path with the reader that moves that file's content into its member of GameData.
struct Source {
    const char* path;  // relative to the data folder
    std::function<void(DataFile& file, GameData& data)> read;
};

// In load order: a file may read what an earlier one loaded (pools name roster species).
const std::vector<Source>& Sources() {
    // The order carries real dependencies: species come before pools, arena, collectibles, bosses
    // and helpers, which look up the roster; strings come before tasks and helpers; bosses come
    // before tasks. A reader placed too early would check names against an empty table.
    static const std::vector<Source> kSources = {
        {"creatures/species.toml", [](DataFile& f, GameData& d) { d.creatures.Read(f.Root()); }},
        {"creatures/pools.toml", [](DataFile& f, GameData& d) { d.populations.Read(f.Root(), d.creatures); }},
        {ArenaLevels::kFile, [](DataFile& f, GameData& d) { d.arena = ArenaLevels::Read(f.Root(), &d.creatures); }},
        {CollectiblePlan::kFile,
         [](DataFile& f, GameData& d) { d.collectibles = CollectiblePlan::Read(f.Root(), &d.creatures); }},
        {Strings::kFile, [](DataFile& f, GameData& d) { d.strings = StringTable::Read(f.Root()); }},
        {SpeciesCatalog::kFile, [](DataFile& f, GameData& d) { d.playerSpecies = SpeciesCatalog::Read(f.Root()); }},
        {CraftingRecipes::kFile, [](DataFile& f, GameData& d) { d.crafting = CraftingRecipes::Read(f.Root()); }},
        {BossLadderData::kFile, [](DataFile& f, GameData& d) { d.bosses.Read(f.Root(), d.creatures); }},
        {SpellShopTable::kFile, [](DataFile& f, GameData& d) { d.spellShop = SpellShopTable::Read(f); }},
        {SurpriseTable::kFile, [](DataFile& f, GameData& d) { d.surprises = SurpriseTable::Read(f); }},
        {FamilyTuning::kFile, [](DataFile& f, GameData& d) { FamilyTuning::Read(f.Root(), d.family); }},
        {WorldLook::kFile, [](DataFile& f, GameData& d) { d.worldLooks = WorldLook::ReadAll(f.Root()); }},
        {TaskPlan::kFile, [](DataFile& f, GameData& d) { d.tasks = TaskPlan::Read(f.Root(), &d.strings, &d.bosses); }},
        {HelperPlans::kFile,
         [](DataFile& f, GameData& d) { d.helpers = HelperPlans::Read(f.Root(), &d.creatures, &d.strings); }},
        {TutorialHints::kFile, [](DataFile& f, GameData& d) { d.tutorial = TutorialHints::Read(f); }},
    };
    return kSources;
}

struct State {
    GameData data;
    bool loaded = false;
    std::vector<std::string> errors;
};

// A function-local static is built on first use, so callers in other static initialisers find it
// ready.
State& S() {
    static State state;
    return state;
}

}  // namespace

// Readers work on the data being filled, passed to them as an argument. They must not call
// GameData::Get(): during a first load the loaded flag is still false, so Get would start Load
// again from inside itself.
bool GameData::Load() {
    State& s = S();
    // Starting from empty content keeps a repeated load from mixing old entries with new ones.
    s.data = GameData{};
    s.errors.clear();
    for (const Source& source : Sources()) {
        std::unique_ptr<DataFile> file = DataFile::Load(DataPaths::File(source.path));
        // A file that failed to load skips its reader, so its member stays at defaults while the
        // remaining files are still tried. ReportUnread has to follow the reader, because a key
        // counts as unknown when no reader asked for it.
        if (file->Ok()) {
            source.read(*file, s.data);
            file->ReportUnread();
        }
        file->LogErrors();
        s.errors.insert(s.errors.end(), file->Errors().begin(), file->Errors().end());
    }
    // Set even when errors were found, so later Get calls return what was read instead of loading
    // again each time.
    s.loaded = true;
    if (!s.errors.empty())
        Log::Error(Str() << "game data: " << s.errors.size() << " error(s) in the files under "
                         << DataPaths::Root().string() << "; mend them and start again");
    return s.errors.empty();
}

const GameData& GameData::Get() {
    if (!S().loaded) Load();
    return S().data;
}

bool GameData::IsLoaded() { return S().loaded; }
const std::vector<std::string>& GameData::Errors() { return S().errors; }

std::vector<std::string> GameData::Files() {
    std::vector<std::string> out;
    for (const Source& s : Sources()) out.emplace_back(s.path);
    return out;
}

// Loads before handing out the content; otherwise the next Get would load over a test's changes.
GameData& GameData::Mutable() {
    if (!S().loaded) Load();
    return S().data;
}

// Clearing the flag makes the next Get or Mutable read the files again. References to the GameData
// object stay valid, but those to elements inside its containers do not.
void GameData::Reset() {
    S().data = GameData{};
    S().errors.clear();
    S().loaded = false;
}

}  // namespace wk
