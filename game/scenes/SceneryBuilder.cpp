// SceneryBuilder: seeded placement of the world's plants and stones.
#include "game/scenes/SceneryBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/procgen/PropMeshes.h"
#include "game/core/WorldLayers.h"
#include "game/content/WorldLook.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// Below gives a whole number from 0 to 1000000, so the result runs from 0 to 1 with both ends
// possible.
float Unit(Pcg32& r) { return static_cast<float>(r.Below(1000001)) / 1000000.0f; }
// Takes one draw from the stream: a Unit of 0.5 between 0.8 and 1.35 gives 1.075.
float Between(Pcg32& r, float a, float b) { return a + (b - a) * Unit(r); }

// A spot on open land: not in a clearing and not too steep for the plant to stand on.
bool FindSpot(Pcg32& r, const WorldTerrain& terrain, float margin, float minFlatness, float& x, float& z) {
    // The margin keeps spots off the rim of the square world: x and z both stay within plus or
    // minus half.
    const float half = terrain.HalfSize() - margin;
    // Each try takes two draws, x before z, so the terrain itself decides how far the random
    // stream advances.
    for (int tries = 0; tries < 24; ++tries) {
        x = Between(r, -half, half);
        z = Between(r, -half, half);
        if (!terrain.IsClearing(x, z) && terrain.Flatness(x, z) >= minFlatness) return true;
    }
    // After 24 misses x and z still hold the last rejected point, so a caller must skip the item
    // and not use them.
    return false;
}

}  // namespace

// One random stream feeds trees, rocks, grass and flowers in that order. The same seed, look and
// counts give the same world, but an extra draw or a changed count early on moves everything
// placed after it.
SceneryBuilder::Counts SceneryBuilder::Build(Engine& engine, const WorldTerrain& terrain, Transform* parent,
                                             const WorldLook& look) const {
    // The seed is spread out before use: a terrain seed of 1 starts the stream at 104732.
    Pcg32 r(terrain.seed() * 104729u + 3u);
    Counts counts;

    auto plants = std::make_shared<Material>();
    plants->name = "Plants";
    auto stone = std::make_shared<Material>();
    stone->name = "Stone";
    auto grassMat = std::make_shared<Material>();
    grassMat->name = "Grass";
    // Tufts and blossoms share this material.
    grassMat->castShadows = false;

    // Three shapes of each kind the world grows; a kind listed twice grows twice as often.
    std::vector<MeshPtr> trees;
    std::vector<bool> treeBlocks;  // bushes are walked through
    const TreePalette palette{Vec4(look.foliage, 1.0f), Vec4(look.trunk, 1.0f)};
    const std::vector<TreeKind>& kinds = look.treeKinds;
    // The index walks round the kinds while i % 3 sets the height. With two kinds, the first gets
    // i = 0, 2 and 4, so heights of 0.9, 1.2 and 1.05 times the look's. The list needs at least
    // one kind, since each tree placed picks from these meshes.
    for (std::uint32_t i = 0; i < 3 * kinds.size(); ++i) {
        const TreeKind kind = kinds[i % kinds.size()];
        trees.push_back(PropMeshes::Tree(kind, 100u + i, look.treeHeight * (0.9f + 0.15f * static_cast<float>(i % 3)),
                                         1.0f, palette));
        // Runs in step with trees: one pick indexes both lists, so add to them together.
        treeBlocks.push_back(kind != TreeKind::Bush);
    }
    // Dividing by the meshes' own grey cancels it: a look whose stone is 0.50, 0.48, 0.46 gives a
    // plain white tint.
    stone->color = Vec4(look.stone / Vec3(0.50f, 0.48f, 0.46f), 1.0f);  // the rock meshes are made grey
    std::vector<MeshPtr> rocks;
    for (std::uint32_t i = 0; i < 4; ++i) rocks.push_back(PropMeshes::Rock(200u + i, 1.0f));
    std::vector<MeshPtr> tufts;
    for (std::uint32_t i = 0; i < 3; ++i)
        tufts.push_back(PropMeshes::GrassTuft(300u + i, 0.5f, Vec4(look.grassTint, 1.0f)));
    std::vector<MeshPtr> blossoms;
    for (std::uint32_t i = 0; i < 2; ++i) blossoms.push_back(PropMeshes::Flowers(400u + i, Vec4(look.flowers, 1.0f)));
    // These totals are attempts, cut down to whole numbers: 420 trees at density 0.5 make 210
    // tries.
    const int treeTotal = static_cast<int>(static_cast<float>(treeCount) * look.treeDensity);
    const int rockTotal = static_cast<int>(static_cast<float>(rockCount) * look.rockDensity);
    const int grassTotal = static_cast<int>(static_cast<float>(grassCount) * look.grassDensity);
    // Flowers have no count of their own and scale from grassCount, so changing that changes both.
    const int flowerTotal = static_cast<int>(static_cast<float>(grassCount) * look.flowerDensity);

    GameObject* treeRoot = engine.CreateObject("Trees", parent);
    GameObject* rockRoot = engine.CreateObject("Rocks", parent);
    GameObject* grassRoot = engine.CreateObject("Grass", parent);

    for (int i = 0; i < treeTotal; ++i) {
        float x = 0.0f, z = 0.0f;
        // A failed search drops the tree, so fewer than treeTotal may stand. Names use the running
        // count and stay without gaps.
        if (!FindSpot(r, terrain, 24.0f, 0.82f, x, z)) continue;
        const std::uint32_t pick = r.Below(static_cast<std::uint32_t>(trees.size()));
        const float scale = Between(r, 0.8f, 1.35f);
        GameObject* go = engine.CreateObject("Tree " + std::to_string(counts.trees), &treeRoot->transform());
        go->SetLayer(WorldLayers::kProps);
        // Sunk 0.15 into the ground so the foot of the trunk does not hang in the air on a slope.
        go->transform().SetPosition({x, terrain.Height(x, z) - 0.15f, z});
        go->transform().SetEulerAngles({0.0f, Between(r, 0.0f, 360.0f), 0.0f});
        go->transform().SetLocalScale(Vec3(scale));
        go->AddComponent<MeshRenderer>(trees[pick], plants);
        // The trunk stops the animal; the crown is left for fliers to pass through.
        if (treeBlocks[pick]) go->AddComponent<BoxCollider>(Vec3(0.7f, 4.0f, 0.7f), Vec3(0.0f, 2.0f, 0.0f));
        ++counts.trees;
    }
    for (int i = 0; i < rockTotal; ++i) {
        float x = 0.0f, z = 0.0f;
        if (!FindSpot(r, terrain, 24.0f, 0.7f, x, z)) continue;
        const std::uint32_t pick = r.Below(static_cast<std::uint32_t>(rocks.size()));
        const float scale = Between(r, 0.6f, 2.4f);
        GameObject* go = engine.CreateObject("Rock " + std::to_string(counts.rocks), &rockRoot->transform());
        go->SetLayer(WorldLayers::kProps);
        // The sinking grows with the stone: 0.12 at scale 0.6 and 0.48 at scale 2.4.
        go->transform().SetPosition({x, terrain.Height(x, z) - 0.2f * scale, z});
        go->transform().SetEulerAngles({0.0f, Between(r, 0.0f, 360.0f), 0.0f});
        go->transform().SetLocalScale(Vec3(scale));
        go->AddComponent<MeshRenderer>(rocks[pick], stone)->standsAlone = true;
        // Small stones are stepped over; large ones block.
        if (scale > 1.2f) go->AddComponent<BoxCollider>(Vec3(1.4f, 1.2f, 1.4f), Vec3(0.0f, 0.6f, 0.0f));
        ++counts.rocks;
    }
    for (int i = 0; i < grassTotal; ++i) {
        float x = 0.0f, z = 0.0f;
        if (!FindSpot(r, terrain, 20.0f, 0.85f, x, z)) continue;
        // Grass gathers near the middle of the world, where the animal spends its time.
        x *= 0.5f;
        z *= 0.5f;
        // Pulling the point inward moves it off the ground FindSpot tested: (200, -80) becomes
        // (100, -40). Water and lava are therefore tested again here, while the clearing and
        // flatness tests hold only for the point before the pull.
        if (terrain.IsUnderWater(x, z) || terrain.InLava(x, z)) continue;
        GameObject* go = engine.CreateObject("Grass " + std::to_string(counts.grass), &grassRoot->transform());
        go->transform().SetPosition(terrain.Ground(x, z));
        go->transform().SetEulerAngles({0.0f, Between(r, 0.0f, 360.0f), 0.0f});
        go->transform().SetLocalScale(Vec3(Between(r, 0.8f, 1.6f)));
        // Casts no shadow (its material says so), so a far tuft leaves the picture like any small thing.
        go->AddComponent<MeshRenderer>(tufts[r.Below(static_cast<std::uint32_t>(tufts.size()))], grassMat)
            ->castShadows = false;
        ++counts.grass;
    }
    GameObject* flowerRoot = engine.CreateObject("Flowers", parent);
    for (int i = 0; i < flowerTotal; ++i) {
        float x = 0.0f, z = 0.0f;
        if (!FindSpot(r, terrain, 20.0f, 0.88f, x, z)) continue;
        x *= 0.6f;
        z *= 0.6f;
        // As with the grass, the pulled-in point is tested again; the height limit also keeps
        // flowers off ground below 1.5.
        if (terrain.IsUnderWater(x, z) || terrain.InLava(x, z) || terrain.Height(x, z) < 1.5f) continue;
        GameObject* go = engine.CreateObject("Flowers " + std::to_string(counts.flowers), &flowerRoot->transform());
        go->transform().SetPosition(terrain.Ground(x, z));
        go->transform().SetEulerAngles({0.0f, Between(r, 0.0f, 360.0f), 0.0f});
        go->transform().SetLocalScale(Vec3(Between(r, 0.9f, 1.4f)));
        go->AddComponent<MeshRenderer>(blossoms[r.Below(static_cast<std::uint32_t>(blossoms.size()))], grassMat)
            ->castShadows = false;
        ++counts.flowers;
    }
    // The counts tell what was really placed, not what was tried.
    return counts;
}

}  // namespace wk
