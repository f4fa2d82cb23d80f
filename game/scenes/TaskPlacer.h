// TaskPlacer: stands the task markers of one world (data/world/tasks.toml) on its ground.
// Each marker is a stone plinth under a tall pillar of light in its task's colour, with
// rising sparks and a turning gem, so a goal reads from across the valley; a trigger box
// round it takes the animal's touch and a map dot shows it on the maps. Markers that a
// boss reveals start switched off (unless that boss is beaten already) and are handed to
// the boss ladder, which passes them to the boss as it is placed.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"
#include "game/scenes/WorldBuilder.h"

namespace wk {

class GameController;
class Task;
struct TaskMarkerEntry;
struct TaskPlan;

class TaskPlacer {
public:
    static constexpr float kPillarHeight = 22.0f;
    static constexpr float kTouchSize = 3.2f;  // the trigger box's width and depth, metres

    struct Placed {
        GameObject* root = nullptr;
        std::vector<Task*> markers;  // in the file's order
    };

    // Call inside the scene's build, after the boss ladder exists (ProgressionContent).
    static Placed Place(Engine& engine, const WorldBuilder::World& world, GameController& controller,
                        ReskinGameType skin);
    // The same from a given plan (tests).
    static Placed Place(Engine& engine, const WorldBuilder::World& world, GameController* controller,
                        const std::vector<TaskMarkerEntry>& markers);

    // Where a marker stands on this terrain: its landmark plus its offset, moved to the
    // nearest good ground when that spot is bad (the move is logged). `bossSpot` stands in
    // for the "boss" landmark.
    static Vec3 Spot(const WorldTerrain& t, const TaskMarkerEntry& m, const Vec3& bossSpot);
    // The landmark of that name (see TaskPlan::kSites); the first spawn clearing for "boss".
    static Vec3 Landmark(const WorldTerrain& t, const std::string& site);
    // Dry, fairly flat ground clear of water, river, lava and the world's rim.
    static bool IsGoodGround(const WorldTerrain& t, float x, float z);
};

}  // namespace wk
