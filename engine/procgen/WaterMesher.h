// WaterMesher: the surfaces the renderer shades as water or lava — a gridded plane (the
// grid gives the vertex waves something to move), a river strip along a polyline, and
// an irregular lava patch. One-sided, facing up.
#pragma once

#include <vector>

#include "engine/geometry/HeightField.h"

#include <cstdint>
#include <vector>

#include "engine/graphics/Mesh.h"

namespace wk {

// Colours of a water surface by the depth under it: foam where it meets the shore, the
// shallow colour over the shelf, the deep colour from `deepAt` metres down.
struct WaterColors {
    Vec4 foam{0.92f, 0.96f, 0.97f, 0.85f};
    Vec4 shallow{0.30f, 0.62f, 0.66f, 0.55f};
    Vec4 deep{0.10f, 0.30f, 0.45f, 0.88f};
    float foamDepth = 0.45f;
    float deepAt = 5.0f;
};

class WaterMesher {
public:
    // One surface at `level` over every part of `field` whose ground dips below it (lake
    // and river alike, so no two sheets of water ever overlap), in `cell`-metre squares,
    // split into square tiles of `tileCells` cells (one mesh each, so the renderer can cull
    // them). Vertex colours follow the depth; a tile with no water is left out.
    static std::vector<MeshPtr> Surface(const HeightField& field, float level, float cell, int tileCells,
                                        const WaterColors& colors);
    // The colour of the surface over `depth` metres of water (negative: the ground is above).
    static Vec4 ColorAtDepth(const WaterColors& colors, float depth);
    static MeshPtr Plane(const Vec3& center, float size, int cells, const Vec4& color = {0.20f, 0.45f, 0.70f, 0.72f});
    // A strip `width` wide along `points` (x, z used; y from the points).
    static MeshPtr River(const std::vector<Vec3>& points, float width,
                         const Vec4& color = {0.22f, 0.50f, 0.72f, 0.75f});
    // A roughly round patch with a seeded wobbly rim.
    static MeshPtr LavaPatch(const Vec3& center, float radius, std::uint32_t seed,
                             const Vec4& color = {1.0f, 0.35f, 0.05f, 1.0f});
};

}  // namespace wk
