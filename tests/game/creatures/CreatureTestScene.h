// CreatureTestScene: the player test world (flat ground, a started session, the HUD's
// bars, a player with its sensing and attack volumes) with the game's layers, and
// creatures made from templates written in the test, placed, initialised and awake.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/creatures/CreatureCensus.h"
#include "game/content/CreatureTemplate.h"
#include "game/creatures/Enemy.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/core/WorldLayers.h"
#include "game/player/PlayerTestScene.h"
#include "support/TestSpecies.h"

namespace wk::test {

struct CreatureScene : PlayerTestScene {
    CreatureScene() : PlayerTestScene(Spec()) {
        CreatureCensus::Reset();
        WorldLayers::ApplyCollisionMatrix();
    }

    static PlayerRigSpec Spec() {
        WorldLayers::Register();
        PlayerRigSpec spec;
        spec.layer = WorldLayers::kPlayer;
        spec.onlineEnemyLayer = WorldLayers::BiteMask();
        spec.sensingLayer = WorldLayers::kTriggers;
        return spec;
    }

    // A creature of `species` placed at `at` (dropped onto the ground below) and awake, as
    // after its renderer was first seen.
    Enemy* Spawn(const CreatureTemplate& species, const Vec3& at, bool awake = true) {
        GameObject* go = nullptr;
        {
            Engine::SpawnBatch batch(engine);
            go = CreatureTemplates::Build(engine, species);
        }
        Enemy* e = go->GetComponent<Enemy>();
        e->Reset();
        go->transform().SetPosition(at);
        e->Init(nullptr);
        if (awake) e->OnRendererVisible();
        return e;
    }

    float Health() const { return health->CurrentValue(); }
};

}  // namespace wk::test
