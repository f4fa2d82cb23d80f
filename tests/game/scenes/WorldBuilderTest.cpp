// The open world: size, the tagged surfaces gameplay reacts to, where the animal wakes up,
// and that a seed always gives the same world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Engine.h"
#include "game/scenes/WorldBuilder.h"
#include "game/core/WorldLayers.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

class WorldBuilderTest : public ::testing::Test {
protected:
    WorldBuilder::World BuildWorld(std::uint64_t seed, bool meshes = false) {
        WorldBuilder builder;
        builder.seed = seed;
        builder.buildMeshes = meshes;
        WorldBuilder::World w;
        {
            Engine::SpawnBatch batch(engine);
            w = builder.Build(engine);
        }
        engine.Step(1.0f / 60.0f);
        return w;
    }

    // What a ray straight down from high above (x, z) lands on.
    GameObject* Below(float x, float z, LayerMask mask, float* height = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 300.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 600.0f, mask)) return nullptr;
        if (height) *height = hit.point.y;
        return &hit.collider->gameObject();
    }

    test::TempPrefs prefs;
    Engine engine{7};
};

TEST_F(WorldBuilderTest, GroundCoversAtLeastOneSquareKilometre) {
    const WorldBuilder::World w = BuildWorld(1);
    auto* ground = w.ground->GetComponent<TerrainCollider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_GE(ground->heightField().Size(), 1000.0f);
    EXPECT_TRUE(w.ground->CompareTag("Terrain"));
    EXPECT_EQ(w.ground->layer(), Layers::NameToLayer("Terrain"));
    EXPECT_GT(ground->heightField().MaxHeight() - ground->heightField().MinHeight(), 30.0f) << "hills and mountains";
}

TEST_F(WorldBuilderTest, TaggedSurfacesAreWhereTheirRulesNeedThem) {
    const WorldBuilder::World w = BuildWorld(1);
    const WorldTerrain& t = *w.terrain;
    EXPECT_FALSE(engine.FindObjectsWithTag("Water").empty());
    EXPECT_FALSE(engine.FindObjectsWithTag("Lava").empty());
    EXPECT_EQ(engine.FindObjectsWithTag("BoundaryCollider").size(), 4u);
    EXPECT_FALSE(engine.FindObjectsWithTag("Roof").empty());
    EXPECT_FALSE(engine.FindObjectsWithTag("CaveEnter").empty());
    EXPECT_FALSE(engine.FindObjectsWithTag("CaveExit").empty());

    const LayerMask ground = WorldLayers::GroundMask();
    // The lake's middle and a point on the river hold the animal on the water surface.
    GameObject* lake = Below(t.lake().center.x, t.lake().center.z, ground);
    ASSERT_NE(lake, nullptr);
    EXPECT_TRUE(lake->CompareTag("Water"));
    const Vec3 riverPoint = (t.river()[2] + t.river()[3]) * 0.5f;
    GameObject* river = Below(riverPoint.x, riverPoint.z, ground);
    ASSERT_NE(river, nullptr);
    EXPECT_TRUE(river->CompareTag("Water"));
    // The lava field is its own layer, lying on the ground.
    GameObject* lava = Below(t.lava().center.x, t.lava().center.z, Layers::Bit(WorldLayers::kLava));
    ASSERT_NE(lava, nullptr);
    EXPECT_TRUE(lava->CompareTag("Lava"));
    float lavaTop = 0.0f;
    Below(t.lava().center.x, t.lava().center.z, Layers::Bit(WorldLayers::kLava), &lavaTop);
    EXPECT_NEAR(lavaTop, t.Height(t.lava().center.x, t.lava().center.z), 0.5f);
    // Under the shelter's roof there is open ground a flier can reach.
    float roofY = 0.0f;
    GameObject* roof = Below(t.shelter().center.x, t.shelter().center.z, Layers::Bit(WorldLayers::kRoof), &roofY);
    ASSERT_NE(roof, nullptr);
    EXPECT_TRUE(roof->CompareTag("Roof"));
    EXPECT_GT(roofY - t.shelter().center.y, 8.0f);
    // Each world edge has a wall.
    for (GameObject* wall : w.boundaries) EXPECT_NE(wall->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(WorldBuilderTest, SpawnPointsStandOnDryGroundWithABonfire) {
    const WorldBuilder::World w = BuildWorld(3);
    ASSERT_GE(w.spawns.size(), 3u);
    for (const WorldBuilder::SpawnSite& s : w.spawns) {
        const Vec3 p = s.marker->transform().position();
        float y = 0.0f;
        GameObject* below = Below(p.x, p.z, WorldLayers::GroundMask(), &y);
        ASSERT_NE(below, nullptr) << s.marker->name();
        EXPECT_TRUE(below->CompareTag("Terrain")) << s.marker->name();
        EXPECT_NEAR(y, p.y, 0.3f) << s.marker->name();
        EXPECT_GT(p.y, WorldTerrain::kWaterLevel + 1.0f) << s.marker->name();
        ASSERT_NE(s.fire, nullptr);
        EXPECT_TRUE(s.fire->transform().IsChildOf(s.marker->transform()));
    }
    // One clearing is a short walk from the lake shore.
    const WorldTerrain& t = *w.terrain;
    const Vec3 shore = w.spawns[1].marker->transform().position();
    EXPECT_LT(std::hypot(shore.x - t.lake().center.x, shore.z - t.lake().center.z), t.lake().radius + 40.0f);
}

TEST_F(WorldBuilderTest, TheSameSeedGivesTheSameWorld) {
    const WorldTerrain a(5), b(5), c(6);
    EXPECT_EQ(a.field().Heights(), b.field().Heights());
    EXPECT_NE(a.field().Heights(), c.field().Heights());
    EXPECT_EQ(a.spawnSites().size(), b.spawnSites().size());
    for (std::size_t i = 0; i < a.spawnSites().size(); ++i) EXPECT_EQ(a.spawnSites()[i], b.spawnSites()[i]);
}

TEST_F(WorldBuilderTest, DryLandIsAboveTheWaterOutsideTheLakeAndRiver) {
    const WorldTerrain t(2);
    int wet = 0, stray = 0;
    for (float x = -480.0f; x <= 480.0f; x += 16.0f) {
        for (float z = -480.0f; z <= 480.0f; z += 16.0f) {
            if (!t.IsUnderWater(x, z)) continue;
            ++wet;
            const bool inLake = std::hypot(x - t.lake().center.x, z - t.lake().center.z) < t.lake().radius + 16.0f;
            const bool inRiver = t.RiverDistance(x, z) < t.riverWidth() + 16.0f;
            if (!inLake && !inRiver) ++stray;
        }
    }
    EXPECT_GT(wet, 20);
    EXPECT_EQ(stray, 0);
}

TEST_F(WorldBuilderTest, SceneryAndLayerNamesAreInPlace) {
    const WorldBuilder::World w = BuildWorld(1, true);
    EXPECT_GT(w.scenery.trees, 200);
    EXPECT_GT(w.scenery.rocks, 50);
    EXPECT_GT(w.scenery.grass, 200);
    for (const char* name : {"Terrain", "Player", "Enemy", "EnemyDead", "Family", "Water", "Lava"})
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(WorldLayers::kEnemyDead, WorldLayers::kEnemy));
    // The player walks into a body's trigger to eat or carry it.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(WorldLayers::kEnemyDead, WorldLayers::kPlayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(WorldLayers::kPlayer, WorldLayers::kTerrain));
    ASSERT_NE(w.mainCamera, nullptr);
    EXPECT_TRUE(w.mainCamera->gameObject().CompareTag("MainCamera"));
    EXPECT_NE(w.sun, nullptr);
}

TEST_F(WorldBuilderTest, FarGroundCoverLeavesThePictureWhileTreesStay) {
    // Grass and flowers cast no shadow: far off they are a few pixels that cost a draw each,
    // so the renderer drops them once small on screen. Trees make the horizon and stay.
    BuildWorld(1, true);
    int cover = 0, trees = 0;
    for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
        const std::string& name = r->gameObject().name();
        const bool isCover = name.rfind("Grass ", 0) == 0 || name.rfind("Flowers ", 0) == 0;
        const bool isTree = name.rfind("Tree ", 0) == 0;
        if (!isCover && !isTree) continue;
        const float size = glm::length(r->bounds().extents);
        const bool dropped =
            GraphicsQuality::TooSmallToDraw(size, 150.0f, r->castShadows, r->standsAlone, 0.0f, 0.014f);
        EXPECT_EQ(dropped, isCover) << name << " of size " << size;
        (isCover ? cover : trees)++;
    }
    EXPECT_GT(cover, 200);
    EXPECT_GT(trees, 200);
}

}  // namespace
}  // namespace wk
