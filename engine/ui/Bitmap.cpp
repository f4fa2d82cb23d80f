// Bitmap: pixel access.
#include "engine/ui/Bitmap.h"

#include <cmath>

namespace wk {
namespace {
// Stores float colours as four bytes a pixel, row by row, and reads them back as values from 0 to
// 1. Writes end in Set, which clamps and rounds each channel, so 0.5 is kept as 128. The version
// is left alone, so the caller bumps it when its drawing is done.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

Bitmap::Bitmap(int w, int h, const Vec4& fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, fill);
}

Vec4 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Vec4{0.0f};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    return Vec4{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]} / 255.0f;
}

void Bitmap::Set(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    rgba[i] = Byte(c.r);
    rgba[i + 1] = Byte(c.g);
    rgba[i + 2] = Byte(c.b);
    rgba[i + 3] = Byte(c.a);
}

void Bitmap::Blend(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const Vec4 under = At(x, y);
    const float a = math::Clamp01(c.a);
    // Stored colours are not premultiplied, hence the division: alpha 0.5 over 0.5 gives 0.75, and
    // the new colour weighs 0.5 / 0.75 = 2/3.
    const float outA = a + under.a * (1.0f - a);
    Vec3 rgb = outA > 0.0f ? (Vec3(c) * a + Vec3(under) * under.a * (1.0f - a)) / outA : Vec3(0.0f);
    Set(x, y, Vec4(rgb, outA));
}

}  // namespace wk
