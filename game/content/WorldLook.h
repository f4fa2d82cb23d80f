// WorldLook: what one skin's world looks like — sky, light and fog, the ground's colours,
// the trees, ground cover and stones, the water and the air. The values are read once
// from data/world/looks.toml, a table per skin; the world and scenery builders paint the
// same layout with them. Every skin's table gives every key; the values below are the
// green meadow of a world built without a skin (tests and tools), never a stand-in for a
// key the file leaves out.
#pragma once

#include <array>

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/procgen/PropMeshes.h"
#include "game/core/GameEnums.h"

namespace wk {

class DataTable;

enum class WorldWeather { kNone, kEmbers, kSnow, kFireflies, kPollen };

struct WorldLook {
    static constexpr const char* kFile = "world/looks.toml";

    // Sky, light and fog.
    Vec3 skyTop{0.22f, 0.45f, 0.84f};
    Vec3 skyHorizon{0.74f, 0.85f, 0.95f};
    Vec3 skyBottom{0.38f, 0.42f, 0.44f};
    Vec3 fog{0.74f, 0.83f, 0.90f};
    float fogStart = 90.0f;
    float fogEnd = 420.0f;
    Vec3 ambient{0.46f, 0.49f, 0.55f};
    Vec3 sun{1.0f, 0.95f, 0.86f};
    float sunIntensity = 1.0f;
    float sunElevation = 50.0f;  // degrees above the horizon
    float sunAzimuth = -30.0f;   // degrees round from north

    // Ground colours by height and slope.
    Vec3 sand{0.86f, 0.79f, 0.56f};
    Vec3 grass{0.38f, 0.62f, 0.27f};
    Vec3 grassHigh{0.30f, 0.50f, 0.24f};
    Vec3 rock{0.52f, 0.49f, 0.45f};
    Vec3 snow{0.94f, 0.95f, 0.98f};
    Vec3 seabed{0.55f, 0.52f, 0.38f};
    float snowHeight = 48.0f;

    // Plants and stones.
    std::vector<TreeKind> treeKinds{TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Birch};
    Vec3 foliage{0.30f, 0.58f, 0.22f};
    Vec3 trunk{0.45f, 0.31f, 0.18f};
    float treeDensity = 1.0f;
    float treeHeight = 6.5f;
    Vec3 grassTint{0.35f, 0.62f, 0.24f};
    float grassDensity = 1.0f;
    Vec3 flowers{0.95f, 0.90f, 0.50f};
    float flowerDensity = 0.0f;
    Vec3 stone{0.50f, 0.48f, 0.46f};
    float rockDensity = 1.0f;

    // Water, clouds and the air.
    Vec3 waterShallow{0.30f, 0.60f, 0.70f};
    Vec3 waterDeep{0.12f, 0.32f, 0.55f};
    bool iceEdge = false;
    int clouds = 10;
    Vec3 cloudColor{1.0f, 1.0f, 1.0f};
    float cloudHeight = 95.0f;  // metres above the water; below the land for a sea of clouds
    WorldWeather weather = WorldWeather::kNone;
    float lavaGlow = 1.0f;  // brightness of the lava's light and embers

    using PerSkin = std::array<WorldLook, 6>;

    // The shipped look of a skin (GameData's).
    static const WorldLook& For(ReskinGameType skin);
    // The whole file: one table per skin, named as the skin.
    static PerSkin ReadAll(const DataTable& root);
    // One skin's table; missing keys and bad values are reported against the table.
    static WorldLook Read(const DataTable& table);
};

}  // namespace wk
