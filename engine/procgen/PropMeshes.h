// PropMeshes: the world's low-poly scenery and pick-ups, built from closed primitives
// with vertex colours — trees, rocks, grass tufts, and the props the game places
// (bonfire, chest, gem, book, mushroom). Same seed, same mesh. Each mesh stands on y = 0
// at its origin so it can be dropped onto the terrain.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/Mesh.h"

namespace wk {

// Dead: a charred trunk with bare branches. SnowPine: a pine whose tiers carry snow.
// Bush: a low round shrub.
enum class TreeKind { Pine, Broadleaf, Birch, Dead, SnowPine, Bush };

// Colours a world gives its trees; alpha 0 keeps each kind's own.
struct TreePalette {
    Vec4 foliage{0.0f};
    Vec4 trunk{0.0f};
};

class PropMeshes {
public:
    // At full detail the tree's far level (same shape, fewer sides) is made with it; see FarLevel.
    static MeshPtr Tree(TreeKind kind, std::uint32_t seed, float height = 6.0f, float detail = 1.0f,
                        const TreePalette& palette = {});
    // The coarser mesh to draw for `near` beyond farLevelDistance from the camera, or null when
    // it has none. Lives as long as `near` is held by someone.
    static const MeshPtr* FarLevel(const Mesh* near);
    // Trees are a few metres tall: past this their facets are a few pixels wide (a mushroom's
    // far level drops only what is below a pixel there).
    static inline float farLevelDistance = 40.0f;
    static MeshPtr Rock(std::uint32_t seed, float size = 1.0f);
    static MeshPtr GrassTuft(std::uint32_t seed, float height = 0.5f, const Vec4& color = {0.35f, 0.62f, 0.24f, 1.0f});
    // A few small blossoms on short stems.
    static MeshPtr Flowers(std::uint32_t seed, const Vec4& petals);
    // A low-poly cloud: a cluster of flattened puffs, about `size` metres across.
    static MeshPtr Cloud(std::uint32_t seed, float size, const Vec4& color);
    static MeshPtr Bonfire();
    // The bonfire's flame alone, for an emissive material.
    static MeshPtr Flame(float height = 0.9f);
    static MeshPtr Chest();
    static MeshPtr Gem(const Vec4& color = {0.3f, 0.9f, 1.0f, 1.0f});
    static MeshPtr Book(const Vec4& cover = {0.55f, 0.15f, 0.12f, 1.0f});
    // With a far level, as the trees have.
    static MeshPtr Mushroom(std::uint32_t seed);
};

}  // namespace wk
