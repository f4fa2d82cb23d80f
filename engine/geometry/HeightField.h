// HeightField: a square grid of terrain heights shared by the physics collider, the
// terrain mesh and anything that asks "how high is the ground here". Samples sit on a
// regular grid centred on `origin` (x, z) with `spacing` metres between samples.
#pragma once

#include <cstddef>
#include <vector>

namespace wk {

class HeightField {
public:
    HeightField() = default;
    // resolution samples per side (at least 2); heights start at 0.
    HeightField(int resolution, float spacing, float originX = 0.0f, float originZ = 0.0f);

    int Resolution() const { return resolution_; }
    float Spacing() const { return spacing_; }
    float Size() const { return spacing_ * static_cast<float>(resolution_ - 1); }
    float OriginX() const { return originX_; }
    float OriginZ() const { return originZ_; }
    float MinX() const { return originX_ - Size() * 0.5f; }
    float MinZ() const { return originZ_ - Size() * 0.5f; }

    float At(int ix, int iz) const { return heights_[static_cast<std::size_t>(iz) * resolution_ + ix]; }
    void Set(int ix, int iz, float h) { heights_[static_cast<std::size_t>(iz) * resolution_ + ix] = h; }
    const std::vector<float>& Heights() const { return heights_; }

    float MinHeight() const;
    float MaxHeight() const;

    // Height under world (x, z), bilinear between samples; clamps outside the grid.
    float Sample(float x, float z) const;
    // Upward unit normal at world (x, z) from central differences.
    void Normal(float x, float z, float& nx, float& ny, float& nz) const;
    // World x or z of a grid index.
    float XOf(int ix) const { return MinX() + spacing_ * static_cast<float>(ix); }
    float ZOf(int iz) const { return MinZ() + spacing_ * static_cast<float>(iz); }

private:
    int resolution_ = 0;
    float spacing_ = 1.0f;
    float originX_ = 0.0f;
    float originZ_ = 0.0f;
    std::vector<float> heights_;
};

}  // namespace wk
