// FamilyTuning: the numbers of the family and the meals that are scene data rather than
// rules — the members' run speed and health, how long a held predator takes between
// bites back, the sizes of the player's follow and attack volumes, the food and mushroom
// spots of the world and their regrowth. Read from data/family/family.toml once, kept for
// the process; game code reads it by reference.
#pragma once

#include <string>
#include <vector>

namespace wk {

class DataTable;

struct FamilyTuning {
    // Members.
    float memberSpeed = 650.0f;
    int memberHealth = 600;
    float biteBackSeconds = 1.5f;
    float placementDifference = 60.0f;  // how far behind the player a far member rejoins a fight
    // The player's volumes.
    float followStopRadius = 9.0f;
    // Food in the world.
    int mushroomsPerForestEdge = 12;
    int mushroomsInCave = 4;
    int bonusMushrooms = 6;
    float regrowSeconds = 90.0f;
    // The cub next to its parent.
    float cubScale = 0.5f;

    // Fills from the file's tables; values out of range are reported against the file.
    static void Read(const DataTable& root, FamilyTuning& out);
    // The loaded tuning: GameData's.
    static const FamilyTuning& Get();
    static constexpr const char* kFile = "family/family.toml";
};

}  // namespace wk
