// FamilyPlacer: puts the family and the food into the open world of one skin: the mate at
// the den near the start (with the den's home marker), a member to meet by the lake, one
// waiting beyond the river, the two parents near the second clearing, food mushrooms at
// the forest edges round the clearings and in the cave, and bonus mushrooms on the way;
// each food spot grows its mushroom back after it is eaten. Positions follow from the
// world's shape, so every skin's world gets its own.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/scenes/WorldBuilder.h"

namespace wk {

class FamilyController;
struct SpeciesInfo;

class FamilyPlacer {
public:
    struct Placed {
        FamilyController* controller = nullptr;
        GameObject* den = nullptr;         // the home marker
        std::vector<GameObject*> members;  // mate, lake member, river member
        std::vector<GameObject*> parents;
        std::vector<Vec3> foodSpots;
        std::vector<Vec3> bonusSpots;
    };

    static Placed Place(Engine& engine, const WorldBuilder::World& world, const SpeciesInfo& species);

    // Where things go in a world (also for the autopilot and tests).
    static Vec3 DenSpot(const WorldTerrain& t);
    static Vec3 LakeMemberSpot(const WorldTerrain& t);
    static Vec3 RiverMemberSpot(const WorldTerrain& t);
    static Vec3 ParentSpot(const WorldTerrain& t, int parentIndex);
};

}  // namespace wk
