// WorldTerrain: the shape of the open world, worked out from a seed before any object is
// made — the height field, the lake and the river that leaves it, the lava field, the
// sheltered hollow under a rock roof and the clearings where the animal wakes up. The
// scene builder, the scenery placer and tests all read the same answers from here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/HeightField.h"
#include "engine/math/Math.h"

namespace wk {

class WorldTerrain {
public:
    static constexpr int kResolution = 257;  // samples per side
    static constexpr float kSpacing = 4.0f;  // metres between samples: 1024 m across
    static constexpr float kWaterLevel = 0.0f;
    // The swimming surface: animals on water rest on a collider this far below the surface.
    static constexpr float kWaterColliderDepth = 0.5f;

    struct Circle {
        Vec3 center{0.0f};  // y: the ground (or surface) height there
        float radius = 0.0f;
    };

    explicit WorldTerrain(std::uint64_t seed);

    std::uint64_t seed() const { return seed_; }
    const HeightField& field() const { return field_; }
    float Size() const { return field_.Size(); }
    float HalfSize() const { return field_.Size() * 0.5f; }

    float Height(float x, float z) const { return field_.Sample(x, z); }
    Vec3 Ground(float x, float z) const { return {x, Height(x, z), z}; }
    // Up component of the ground normal (1 flat, 0 a cliff).
    float Flatness(float x, float z) const;

    const Circle& lake() const { return lake_; }
    // River course from the lake to the world's edge, points on the water surface.
    const std::vector<Vec3>& river() const { return river_; }
    float riverWidth() const { return riverWidth_; }
    const Circle& lava() const { return lava_; }
    const Circle& shelter() const { return shelter_; }
    // Clearings for the player's spawn points (first one nearest the world's centre,
    // second one a short walk from the lake shore).
    const std::vector<Vec3>& spawnSites() const { return spawnSites_; }

    // Ground under the water surface here (lake or river).
    bool IsUnderWater(float x, float z) const { return Height(x, z) < kWaterLevel; }
    bool InLava(float x, float z) const;
    // Distance to the river's centre line.
    float RiverDistance(float x, float z) const;
    // Kept clear of trees and rocks: water, lava, shelter, spawn clearings, world rim.
    bool IsClearing(float x, float z) const;

private:
    float BaseHeight(float x, float z) const;
    float Noise(float x, float z) const;  // smooth value noise in [-1, 1]
    float Hash(int x, int z) const;
    void LayOutFeatures();
    void Shape();

    std::uint64_t seed_;
    std::uint32_t salt_;
    HeightField field_;
    Circle lake_;
    std::vector<Vec3> river_;
    float riverWidth_ = 18.0f;
    Circle lava_;
    Circle shelter_;
    std::vector<Vec3> spawnSites_;
};

}  // namespace wk
