// ArenaBuilder: floor, rock ring, torches, spawn point and the arena's controller.
#include "game/scenes/SceneMaterials.h"
#include "game/scenes/ArenaBuilder.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/session/BattlesController.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

using scenes::Lit;

constexpr float kTwoPi = 6.2831853f;

void BuildFloor(Engine& engine, GameObject& root) {
    // One slab to stand on: the plain and the sand are its look.
    GameObject* floor = engine.CreateObject("ArenaFloor", &root.transform());
    // ZrPlayer::RotateOnSlope tilts the animal to the ground only on objects with this tag; on
    // anything else it sets pitch and roll to zero.
    floor->SetTag("Terrain");
    floor->SetLayer(WorldLayers::kTerrain);
    floor->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    // The box is 2 high and centred at -1, so its top lies at the root's height 0. It is a 320 by
    // 320 square, while the plain drawn on it is round with radius 160, so the corners reach past
    // the grass.
    floor->AddComponent<BoxCollider>(Vec3{ArenaBuilder::kPlainRadius * 2.0f, 2.0f, ArenaBuilder::kPlainRadius * 2.0f});

    MeshBuilder plain("ArenaPlain");
    plain.SetColor({0.44f, 0.58f, 0.30f, 1});
    plain.SetColorJitter(0.05f, 77);
    // Heights here are in the slab's own space, where the top face is at 1.0: the plain starts at
    // 0.9 and is 0.1 thick, and the sand starts at 1.0 to lie over it.
    plain.Prism({0, 0.9f, 0}, ArenaBuilder::kPlainRadius, ArenaBuilder::kPlainRadius, 0.1f, 48);
    GameObject* grass = engine.CreateObject("Plain", &floor->transform());
    grass->AddComponent<MeshRenderer>(plain.Build(), Lit("ArenaPlain"))->castShadows = false;

    MeshBuilder sand("ArenaSand");
    sand.SetColor({0.82f, 0.72f, 0.50f, 1});
    sand.SetColorJitter(0.04f, 78);
    // The sand's radius is 55 + 4 = 59, just past the rock centres at 58, so no strip of grass
    // shows inside the ring.
    sand.Prism({0, 1.0f, 0}, ArenaBuilder::kRingRadius + 4.0f, ArenaBuilder::kRingRadius + 4.0f, 0.04f, 40);
    GameObject* sandObj = engine.CreateObject("Sand", &floor->transform());
    sandObj->AddComponent<MeshRenderer>(sand.Build(), Lit("ArenaSand"))->castShadows = false;
}

// Tall rocks shoulder to shoulder, with a gap a creature fits through between each pair.
void BuildRing(Engine& engine, GameObject& root) {
    GameObject* ring = engine.CreateObject("RockRing", &root.transform());
    // Rock centres stand at 58. Their boxes reach 2 inwards, to 56, which keeps the whole
    // kRingRadius of 55 free.
    const float r = ArenaBuilder::kRingRadius + 3.0f;
    for (int i = 0; i < ArenaBuilder::kRingRocks; ++i) {
        // Forty rocks stand 9 degrees apart, about 9.1 units from centre to centre at radius 58.
        // With boxes 4 wide, that leaves gaps of about 5; more rocks or wider boxes would close
        // them.
        const float a = kTwoPi * static_cast<float>(i) / ArenaBuilder::kRingRocks;
        const Vec3 at{std::cos(a) * r, 0.0f, std::sin(a) * r};
        GameObject* rock = engine.CreateObject("RingRock " + std::to_string(i), &ring->transform());
        rock->SetLayer(WorldLayers::kProps);
        // Half the box height of 7, so the collider stands on the floor instead of sinking into
        // it.
        rock->transform().SetLocalPosition(at + Vec3{0.0f, 3.5f, 0.0f});
        // Turning by minus the angle, in degrees, points the rock's local x axis along the radius,
        // so each box has one face square to the centre.
        rock->transform().SetLocalEulerAngles({0.0f, -a * 57.29578f, 0.0f});
        rock->AddComponent<BoxCollider>(Vec3{4.0f, 7.0f, 4.0f});
        GameObject* look = engine.CreateObject("Rock", &rock->transform());
        // Measured from the box centre at 3.5, this puts the mesh origin 0.3 below the floor.
        look->transform().SetLocalPosition({0.0f, -3.8f, 0.0f});
        // Successive rocks get 6, 8, 10, 7 and 9, then the pattern repeats. Only the look varies;
        // the collider stays 7 high.
        const float h = 6.0f + static_cast<float>((i * 7) % 5);
        look->transform().SetLocalScale({3.0f, h, 3.2f});
        look->AddComponent<MeshRenderer>(PropMeshes::Rock(300u + static_cast<std::uint32_t>(i), 1.0f), Lit("Stone"));
    }
}

void BuildTorches(Engine& engine, GameObject& root) {
    // All eight flames share this one material and the mesh below, so a change to either shows on
    // every torch.
    auto flame = std::make_shared<Material>();
    flame->name = "Flame";
    flame->shading = ShadingMode::Unlit;
    flame->emission = {1.0f, 0.55f, 0.15f};
    flame->castShadows = false;
    const MeshPtr flameMesh = PropMeshes::Flame(1.2f);
    for (int i = 0; i < 8; ++i) {
        // The half step puts the torches at 22.5, 67.5, 112.5 degrees and so on. None stands on an
        // axis, so the spawn point, facing +z, looks between two of them.
        const float a = kTwoPi * (static_cast<float>(i) + 0.5f) / 8.0f;
        const float r = ArenaBuilder::kRingRadius - 2.0f;
        GameObject* torch = engine.CreateObject("Torch " + std::to_string(i), &root.transform());
        torch->transform().SetLocalPosition({std::cos(a) * r, 0.0f, std::sin(a) * r});
        MeshBuilder pole("TorchPole");
        pole.SetColor({0.35f, 0.22f, 0.12f, 1});
        pole.Limb({0, 0, 0}, {0, 3.2f, 0}, 0.15f, 0.12f, 6);
        torch->AddComponent<MeshRenderer>(pole.Build(), Lit("Wood"));
        GameObject* fire = engine.CreateObject("Fire", &torch->transform());
        // The top of the pole. The light sits on this object too, so it shines from the flame and
        // not from the ground.
        fire->transform().SetLocalPosition({0.0f, 3.2f, 0.0f});
        fire->AddComponent<MeshRenderer>(flameMesh, flame);
        auto* light = fire->AddComponent<Light>(LightType::Point);
        light->color = {1.0f, 0.6f, 0.25f, 1.0f};
        light->range = 12.0f;
        light->intensity = 1.3f;
    }
}

}  // namespace

ArenaBuilder::Built ArenaBuilder::Build(Engine& engine) {
    Built built;
    built.root = engine.CreateObject("Arena");
    // The parts below are all placed in local space under this root, so moving Center() moves the
    // whole arena. With Center() at height 12, the slab's top is at world height 12.
    built.root->transform().SetPosition(Center());
    BuildFloor(engine, *built.root);
    BuildRing(engine, *built.root);
    BuildTorches(engine, *built.root);

    GameObject* spawn = engine.CreateObject("ArenaSpawnPoint", &built.root->transform());
    // Half a unit above the slab's top, so a player placed here does not start inside the floor.
    spawn->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    spawn->transform().SetForward({0.0f, 0.0f, 1.0f});
    built.spawnPoint = spawn->AddComponent<PlayerSpawnPoint>();
    built.spawnPoint->spawnPointNumber = -1;  // not one of the world's bonfire points

    GameObject* battles = engine.CreateObject("BattlesController", &built.root->transform());
    auto* controller = battles->AddComponent<BattlesController>();
    // The spawn point is built before the controller because the controller is handed the pointer
    // here.
    controller->arenaSpawnPoint = built.spawnPoint;
    controller->enemiesInComingClip = Resources::Load<AudioClip>("Sounds/Battle-Enemies-Incoming");
    controller->outOfTimeClip = Resources::Load<AudioClip>("Sounds/Battle-Out-Of-Time");
    controller->youWonClip = Resources::Load<AudioClip>("Sounds/Battle-You-Won");
    controller->youLostClip = Resources::Load<AudioClip>("Sounds/Battle-You-Lost");
    built.controller = controller;
    return built;
}

}  // namespace wk
