// Bitmap: a still image made on the CPU (RGBA, 8 bits a channel, rows top to bottom) that
// an Image shows stretched over its rect: a map drawn from the terrain, an arrow. The
// renderer uploads it once and again only when its version changes; until a renderer runs
// (headless, tests) it is plain memory that can be read back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

struct Bitmap {
    Bitmap() = default;
    Bitmap(int w, int h, const Vec4& fill = Vec4{0.0f});

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint64_t version = 1;       // bump after changing pixels

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixels outside the picture read as transparent and are not written.
    Vec4 At(int x, int y) const;
    void Set(int x, int y, const Vec4& c);
    // `c` laid over the pixel by its alpha.
    void Blend(int x, int y, const Vec4& c);
};

}  // namespace wk
