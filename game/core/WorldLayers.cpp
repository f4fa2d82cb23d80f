// WorldLayers: layer names and the collision matrix.
#include "game/core/WorldLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"

namespace wk {

void WorldLayers::Register() {
    Layers::SetName(kWater, "Water");
    Layers::SetName(kUI, "UI");
    Layers::SetName(kTerrain, "Terrain");
    Layers::SetName(kPlayer, "Player");
    Layers::SetName(kEnemy, "Enemy");
    Layers::SetName(kEnemyDead, "EnemyDead");
    Layers::SetName(kFamily, "Family");
    Layers::SetName(kLava, "Lava");
    Layers::SetName(kProps, "Props");
    Layers::SetName(kRagdoll, "Ragdoll");
    Layers::SetName(kTriggers, "Triggers");
    Layers::SetName(kBoundary, "Boundary");
    Layers::SetName(kRoof, "Roof");
    Layers::SetName(kOnlineEnemy, "OnlineEnemy");
    Layers::SetName(kMagic, "Magic");
}

void WorldLayers::ApplyCollisionMatrix() {
    if (!Engine::Current()) return;
    PhysicsWorld& world = Physics::World();
    // Dead creatures fall to the ground and lie there: only terrain, water and lava hold them.
    // The player still meets a body's trigger (a killed creature's collider turns into
    // one), so it can eat or carry it.
    for (int other : {kEnemy, kEnemyDead, kFamily, kProps, kRagdoll, kBoundary, kRoof, kOnlineEnemy})
        world.IgnoreLayerCollision(kEnemyDead, other, true);
    // The ragdoll is the player's own limbs: it must not push against the living body.
    world.IgnoreLayerCollision(kRagdoll, kPlayer, true);
    world.IgnoreLayerCollision(kRagdoll, kFamily, true);
    // Sensing volumes report overlaps only; they never need to meet scenery or each other.
    for (int other : {kTerrain, kWater, kLava, kProps, kBoundary, kRoof, kTriggers, kEnemyDead})
        world.IgnoreLayerCollision(kTriggers, other, true);
    // Family members walk through the player instead of shoving it off a ledge.
    world.IgnoreLayerCollision(kFamily, kPlayer, true);
    // A thrown spell leaves the caster's paw and the family's heads untouched.
    for (int other : {kPlayer, kFamily, kRagdoll, kTriggers, kMagic}) world.IgnoreLayerCollision(kMagic, other, true);
    // UI objects never take part in physics.
    for (int l = 0; l < Layers::kCount; ++l) world.IgnoreLayerCollision(kUI, l, true);
}

LayerMask WorldLayers::GroundMask() { return Layers::Bit(kTerrain) | Layers::Bit(kWater); }

LayerMask WorldLayers::BiteMask() { return Layers::Bit(kEnemy) | Layers::Bit(kOnlineEnemy); }

LayerMask WorldLayers::SolidMask() {
    return Layers::Bit(kDefault) | Layers::Bit(kTerrain) | Layers::Bit(kWater) | Layers::Bit(kLava) |
           Layers::Bit(kProps) | Layers::Bit(kRoof);
}

}  // namespace wk
