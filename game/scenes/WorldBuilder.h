// WorldBuilder: builds the open world of "GamePlayScene" from plain engine parts — ground,
// lake and river, lava field, the roofed shelter, the world's edge, spawn clearings with
// their bonfires, sun and sky, the main camera and the scenery. Game components are added
// on top by the scene assembly (GamePlayScene), which reads the objects made here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/scenes/SceneryBuilder.h"
#include "game/content/WorldLook.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {

class Camera;
class Light;

class WorldBuilder {
public:
    struct SpawnSite {
        GameObject* marker = nullptr;  // where the animal appears
        GameObject* fire = nullptr;    // the bonfire's flame, lit once the spawn point is opened
        int number = 0;
    };

    struct World {
        std::shared_ptr<const WorldTerrain> terrain;
        GameObject* root = nullptr;
        GameObject* ground = nullptr;         // the terrain collider ("Terrain")
        GameObject* water = nullptr;          // the swimming surface ("Water"), lake and river under it
        GameObject* lava = nullptr;           // "Lava"
        GameObject* shelterRoof = nullptr;    // "Roof"
        std::vector<GameObject*> boundaries;  // "BoundaryCollider"
        std::vector<SpawnSite> spawns;
        Light* sun = nullptr;
        Camera* mainCamera = nullptr;
        Camera* cutSceneCamera = nullptr;
        SceneryBuilder::Counts scenery;
    };

    std::uint64_t seed = 1;
    WorldLook look;  // the skin's colours, plants and air
    SceneryBuilder scenery;
    bool buildMeshes = true;  // the ground's drawn chunks; tests of the rules may skip them

    World Build(Engine& engine) const;

private:
    void BuildSky(World& w, Engine& engine) const;
    void BuildGround(World& w, Engine& engine) const;
    void BuildWater(World& w, Engine& engine) const;
    void BuildLava(World& w, Engine& engine) const;
    void BuildShelter(World& w, Engine& engine) const;
    void BuildBoundary(World& w, Engine& engine) const;
    void BuildSpawns(World& w, Engine& engine) const;
    void BuildCameras(World& w, Engine& engine) const;
    void BuildClouds(World& w, Engine& engine) const;
    void BuildIceEdge(World& w, Engine& engine) const;
};

}  // namespace wk
