// FamilyTuning: the numbers of the family and the meals that are scene data rather than
// rules — the members' run speed and health, how long a held predator takes between
// bites back, the sizes of the player's follow and attack volumes, the food and mushroom
// spots of the world, their regrowth and what a mushroom pays. Read from
// data/family/family.toml once, kept for the process; game code reads it by reference.
// The file gives every value: nothing here stands in for a missing one.
#pragma once

#include <string>
#include <vector>

namespace wk {

class DataTable;

struct FamilyTuning {
    // Members.
    float memberSpeed{};
    int memberHealth{};
    float biteBackSeconds{};
    float placementDifference{};  // how far behind the player a far member rejoins a fight
    // A family member met in the world, walking up to the player (per physics step).
    float newcomerWalkSpeed{};
    // The player's volumes.
    float followStopRadius{};
    // Food in the world.
    int mushroomsPerForestEdge{};
    int mushroomsInCave{};
    int bonusMushrooms{};
    float regrowSeconds{};
    int mushroomPoints{};  // what eating a bonus mushroom pays
    // The cub next to its parent.
    float cubScale{};

    // Fills from the file's tables; a missing table or key and values out of range are
    // reported against the file.
    static void Read(const DataTable& root, FamilyTuning& out);
    // The loaded tuning: GameData's.
    static const FamilyTuning& Get();
    static constexpr const char* kFile = "family/family.toml";
};

}  // namespace wk
