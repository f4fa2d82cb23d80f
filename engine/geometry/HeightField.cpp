/*
 * Keeps terrain heights in one row-major array and answers height and slope queries at world
 * positions. Sample turns world x, z into grid units and interpolates over one of the two
 * triangles of a cell. Normal is built from four Sample calls, so it shares the clamping at the
 * edges. A field without samples reads as flat ground at height 0.
 */
#include "engine/geometry/HeightField.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace wk {

HeightField::HeightField(int resolution, float spacing, float originX, float originZ)
    : resolution_(std::max(resolution, 2)),
      spacing_(spacing > 0.0f ? spacing : 1.0f),
      originX_(originX),
      originZ_(originZ),
      heights_(static_cast<std::size_t>(resolution_) * resolution_, 0.0f) {}

float HeightField::MinHeight() const {
    return heights_.empty() ? 0.0f : *std::min_element(heights_.begin(), heights_.end());
}

float HeightField::MaxHeight() const {
    return heights_.empty() ? 0.0f : *std::max_element(heights_.begin(), heights_.end());
}

float HeightField::Sample(float x, float z) const {
    if (heights_.empty()) return 0.0f;
    const float last = static_cast<float>(resolution_ - 1);
    const float gx = std::clamp((x - MinX()) / spacing_, 0.0f, last);
    const float gz = std::clamp((z - MinZ()) / spacing_, 0.0f, last);
    // Capped so that x0 + 1 stays a valid index: with 5 samples, gx = 4 gives x0 = 3 and fx = 1,
    // which is the last sample.
    const int x0 = std::min(static_cast<int>(gx), resolution_ - 2);
    const int z0 = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - static_cast<float>(x0);
    const float fz = gz - static_cast<float>(z0);
    // Split each cell along the same diagonal as the physics triangles so that the
    // sampled height matches what a ray cast onto the collider finds.
    const float h00 = At(x0, z0), h10 = At(x0 + 1, z0), h01 = At(x0, z0 + 1), h11 = At(x0 + 1, z0 + 1);
    if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

void HeightField::Normal(float x, float z, float& nx, float& ny, float& nz) const {
    const float e = spacing_;
    const float dx = Sample(x + e, z) - Sample(x - e, z);
    const float dz = Sample(x, z + e) - Sample(x, z - e);
    nx = -dx;
    ny = 2.0f * e;
    nz = -dz;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len;
    ny /= len;
    nz /= len;
}

}  // namespace wk
