// CollectibleSites: finding the world's landmarks.
#include "game/scenes/CollectibleSites.h"

#include <cmath>

#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// Walks from `from` along `dir` until the ground is dry (above the water), at most `max` m.
Vec3 DryAlong(const WorldTerrain& t, Vec3 from, const Vec3& dir, float max) {
    for (float d = 0.0f; d <= max; d += 2.0f) {
        const Vec3 p = from + dir * d;
        if (!t.IsUnderWater(p.x, p.z) && t.Height(p.x, p.z) > WorldTerrain::kWaterLevel + 0.6f)
            return t.Ground(p.x, p.z);
    }
    return t.Ground(from.x, from.z);
}

}  // namespace

CollectibleSites CollectibleSites::Find(const WorldTerrain& t) {
    CollectibleSites s;
    const float half = t.HalfSize() - 60.0f;

    // Ridge: the highest ground away from the rim, the lava and the shelter.
    float best = -1e9f;
    for (float x = -half; x <= half; x += 8.0f) {
        for (float z = -half; z <= half; z += 8.0f) {
            if (t.IsClearing(x, z)) continue;
            const float h = t.Height(x, z);
            if (h > best && t.Flatness(x, z) > 0.8f) {
                best = h;
                s.ridge = t.Ground(x, z);
            }
        }
    }

    // River bend: the sharpest turn of the course; the item lies on the outer bank.
    const auto& river = t.river();
    float sharpest = -1.0f;
    for (std::size_t i = 1; i + 1 < river.size(); ++i) {
        const Vec3 a = math::Normalized(math::Flat(river[i] - river[i - 1]));
        const Vec3 b = math::Normalized(math::Flat(river[i + 1] - river[i]));
        const float turn = 1.0f - glm::dot(a, b);
        if (turn > sharpest) {
            sharpest = turn;
            Vec3 outward = math::Normalized(a - b);
            if (glm::length(outward) < 0.5f) outward = Vec3{-a.z, 0.0f, a.x};
            s.riverBend = DryAlong(t, river[i] + outward * (t.riverWidth() * 0.5f + 6.0f), outward, 40.0f);
        }
    }
    if (river.size() < 3 && !river.empty()) s.riverBend = DryAlong(t, river.back(), {1.0f, 0.0f, 0.0f}, 40.0f);

    s.cave = t.shelter().center;

    // Island: off the lake's middle, on the side away from the river's mouth.
    const WorldTerrain::Circle& lake = t.lake();
    Vec3 away{-1.0f, 0.0f, 1.0f};
    if (river.size() >= 2) away = -math::Normalized(math::Flat(river[1] - river[0]));
    s.island =
        Vec3{lake.center.x, WorldTerrain::kWaterLevel + s.islandTop, lake.center.z} + away * (lake.radius * 0.3f);

    // Lava rim: the side of the field facing the world's middle.
    const WorldTerrain::Circle& lava = t.lava();
    const Vec3 toMiddle = math::Normalized(math::Flat(-lava.center));
    const Vec3 rim = lava.center + toMiddle * (lava.radius + 12.0f);
    s.lavaEdge = t.Ground(rim.x, rim.z);

    // Far shore: the lake's bank farthest from the first spawn clearing.
    Vec3 fromSpawn = t.spawnSites().empty() ? Vec3{1.0f, 0.0f, 0.0f}
                                            : math::Normalized(math::Flat(lake.center - t.spawnSites().front()));
    s.lakeShore =
        DryAlong(t, Vec3{lake.center.x, 0.0f, lake.center.z} + fromSpawn * (lake.radius - 4.0f), fromSpawn, 60.0f);
    return s;
}

std::optional<Vec3> CollectibleSites::Named(std::string_view name) const {
    if (name == "ridge") return ridge;
    if (name == "riverBend") return riverBend;
    if (name == "cave") return cave;
    if (name == "island") return island;
    if (name == "lavaEdge") return lavaEdge;
    if (name == "lakeShore") return lakeShore;
    return std::nullopt;
}

}  // namespace wk
