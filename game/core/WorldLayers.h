// WorldLayers: the physics layers of the game world, their names and which of them touch.
// Every scene of the game and the player and creature templates use these numbers; the
// names are what gameplay code looks up (Layers::NameToLayer("Enemy")).
#pragma once

#include "engine/scene/Layers.h"

namespace wk {

class WorldLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kTerrain = 8;
    static constexpr int kPlayer = 9;
    static constexpr int kEnemy = 10;
    static constexpr int kEnemyDead = 11;
    static constexpr int kFamily = 12;
    static constexpr int kLava = 13;
    static constexpr int kProps = 14;
    static constexpr int kRagdoll = 15;
    static constexpr int kTriggers = 16;  // sensing volumes, pick-up areas, cave markers
    static constexpr int kBoundary = 17;
    static constexpr int kRoof = 18;
    static constexpr int kOnlineEnemy = 19;
    static constexpr int kMagic = 20;  // thrown spells: they bounce on the world, never on their caster

    // Names the layers (idempotent) and sets the collision matrix of the current engine's
    // physics world when one exists.
    static void Register();
    static void ApplyCollisionMatrix();

    // Ground for ray tests: terrain and water surfaces (a swimmer stands on the water).
    static LayerMask GroundMask();
    // What a bite or spell hits: living creatures.
    static LayerMask BiteMask();
    // Everything solid the camera or a placement ray should stop at.
    static LayerMask SolidMask();
};

}  // namespace wk
