// ProgressionContent: what gives the open world its goals, added to the game scene after
// the world is built: the scene's spell effects holder, the surprise pick-ups scattered
// over dry land and the boss ladder with its spawn points at the world's landmarks.
#pragma once

#include "game/core/GameEnums.h"
#include "game/scenes/WorldBuilder.h"

namespace wk {

class Engine;
class GameController;

class ProgressionContent {
public:
    // Call inside the scene's build, after the world and the session controller exist.
    // The skin names the family templates the ladder's clan members are built from.
    static void Build(Engine& engine, const WorldBuilder::World& world, GameController& controller,
                      ReskinGameType skin);
    // The places a surprise may stand: dry, open ground, spread over the world (seeded).
    static std::vector<Vec3> SurpriseSpots(const WorldTerrain& terrain, int count);
};

}  // namespace wk
