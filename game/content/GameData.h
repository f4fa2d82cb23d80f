// GameData: the game's content files under data/, loaded once at start through DataFile
// and kept for the process. Every shipped file is listed in GameData.cpp (one line each:
// its path and the reader that fills its part of GameData); a file with any error —
// unreadable, a wrong type, a refused value, an unknown key — is reported as
// "file:line: key: what is wrong" and the game does not start.
//
// Adding a file: add a member for its content below, a reader function and one line to
// the list in GameData.cpp; the test that loads every shipped file checks the rest.
//
// The content lives until the process ends (or a test calls Reset); game code reads it
// by reference through GameData::Get() and never copies its numbers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/BossLadderData.h"
#include "game/content/CreaturePopulation.h"
#include "game/content/FamilyTuning.h"
#include "game/content/Strings.h"
#include "game/content/CreatureTemplate.h"
#include "game/content/WaveGroup.h"
#include "game/content/SpeciesCatalog.h"
#include "game/content/SurpriseTable.h"
#include "game/content/WorldLook.h"
#include "game/content/SpellShopTable.h"
#include "game/content/CollectiblePlan.h"
#include "game/content/CraftingRecipes.h"
#include "game/content/TaskPlan.h"
#include "game/content/HelperPlan.h"
#include "game/content/TutorialData.h"

namespace wk {

struct GameData {
    CreatureRoster creatures;               // creatures/species.toml
    CreaturePopulation populations;         // creatures/pools.toml
    ArenaLevels arena;                      // arena/waves.toml
    CollectiblePlan collectibles;           // world/collectibles.toml
    CraftingRecipes crafting;               // crafting/recipes.toml
    SpeciesCatalog::Species playerSpecies;  // player/species.toml
    BossLadderData bosses;                  // bosses/ladder.toml
    StringTable strings;                    // strings/zh.toml
    std::vector<SpellShopEntry> spellShop;  // spells/shop.toml
    SurpriseTable surprises;                // world/surprises.toml
    FamilyTuning family;                    // family/family.toml
    WorldLook::PerSkin worldLooks{};        // world/looks.toml
    TaskPlan tasks;                         // world/tasks.toml
    HelperPlans helpers;                    // world/helpers.toml
    TutorialHints tutorial;                 // tutorial/hints.toml

    // The loaded content. Loads it from DataPaths on first use (logging any error), so
    // tests and tools that skip the start-up check still see the shipped data.
    static const GameData& Get();

    // Loads every shipped file from DataPaths::Root() (again, when already loaded). False
    // when any file has errors; every error is logged and kept in Errors().
    static bool Load();
    static bool IsLoaded();
    static const std::vector<std::string>& Errors();

    // Paths (relative to the data folder) of every file Load reads, in load order.
    static std::vector<std::string> Files();

    // Tests: replace the content (e.g. a roster made in code), or forget it.
    static GameData& Mutable();
    static void Reset();
};

}  // namespace wk
