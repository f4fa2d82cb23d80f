// WaterMesher: the surfaces the renderer shades as water or lava — a gridded plane (the
// grid gives the vertex waves something to move), a river strip along a polyline, and
// an irregular lava patch. One-sided, facing up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Mesh.h"

namespace wk {

class WaterMesher {
public:
    static MeshPtr Plane(const Vec3& center, float size, int cells, const Vec4& color = {0.20f, 0.45f, 0.70f, 0.72f});
    // A strip `width` wide along `points` (x, z used; y from the points).
    static MeshPtr River(const std::vector<Vec3>& points, float width, const Vec4& color = {0.22f, 0.50f, 0.72f, 0.75f});
    // A roughly round patch with a seeded wobbly rim.
    static MeshPtr LavaPatch(const Vec3& center, float radius, std::uint32_t seed, const Vec4& color = {1.0f, 0.35f, 0.05f, 1.0f});
};

}  // namespace wk
