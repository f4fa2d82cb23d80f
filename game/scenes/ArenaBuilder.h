// ArenaBuilder: the battles arena, a place of its own beside the open world — a walled
// clearing of sand inside a ring of tall rocks with torches, on a wide plain beyond the
// world's northern edge, so nothing of the open world wanders in. It builds the arena's
// spawn point in the middle and the scene's BattlesController with the twelve levels and
// the arena's sounds.
#pragma once

#include "engine/math/Math.h"

namespace wk {

class BattlesController;
class Engine;
class GameObject;
class PlayerSpawnPoint;

class ArenaBuilder {
public:
    static constexpr float kRingRadius = 55.0f;  // inner edge of the rock ring
    static constexpr float kPlainRadius = 160.0f;
    static constexpr int kRingRocks = 40;

    // The middle of the arena floor.
    static Vec3 Center() { return {0.0f, 12.0f, 760.0f}; }

    struct Built {
        GameObject* root = nullptr;
        PlayerSpawnPoint* spawnPoint = nullptr;
        BattlesController* controller = nullptr;
    };

    static Built Build(Engine& engine);
};

}  // namespace wk
