// The water surface over a basin and a channel: one sheet (no two triangles over the same
// ground), only where the ground dips under the surface, foam at the shore and the deep
// colour over deep water, in tiles the renderer can cull.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/procgen/WaterMesher.h"

namespace wk {
namespace {

// 64 m square: a round basin 10 m deep in the middle and a channel out to the +x edge.
HeightField Basin() {
    HeightField f(33, 2.0f);
    for (int iz = 0; iz < f.Resolution(); ++iz)
        for (int ix = 0; ix < f.Resolution(); ++ix) {
            const float x = f.XOf(ix), z = f.ZOf(iz);
            const float r = std::hypot(x, z);
            float h = r < 16.0f ? -10.0f * (1.0f - r / 16.0f) + 0.5f * (r / 16.0f) : 2.0f;
            if (x > 0.0f && std::abs(z) < 3.0f) h = std::min(h, -1.0f);
            f.Set(ix, iz, h);
        }
    return f;
}

TEST(WaterSurfaceTest, OneSheetOverTheWetGroundInCullableTiles) {
    const HeightField f = Basin();
    const WaterColors colors;
    const auto tiles = WaterMesher::Surface(f, 0.0f, 1.0f, 16, colors);
    ASSERT_GE(tiles.size(), 2u);
    std::set<std::pair<int, int>> covered;
    for (const MeshPtr& m : tiles) {
        ASSERT_EQ(m->colors.size(), m->positions.size());
        for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                       c = m->positions[m->indices[t + 2]];
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
            const Vec3 mid = (a + b + c) / 3.0f;
            // Triangle halves of one cell share a cell; each half may appear once only.
            const auto key =
                std::make_pair(static_cast<int>(std::floor(mid.x * 4.0f)), static_cast<int>(std::floor(mid.z * 4.0f)));
            EXPECT_TRUE(covered.insert(key).second) << "two sheets over " << mid.x << ", " << mid.z;
            EXPECT_LT(std::min({f.Sample(a.x, a.z), f.Sample(b.x, b.z), f.Sample(c.x, c.z)}), 0.0f)
                << "water over dry land";
        }
    }
    // The channel out to the edge is water too.
    bool channel = false;
    for (const MeshPtr& m : tiles)
        for (const Vec3& p : m->positions) channel = channel || (p.x > 25.0f && std::abs(p.z) < 2.0f);
    EXPECT_TRUE(channel);
}

TEST(WaterSurfaceTest, FoamAtTheShoreAndTheDeepColourOverDeepWater) {
    const WaterColors c;
    EXPECT_EQ(WaterMesher::ColorAtDepth(c, -1.0f), c.foam);
    EXPECT_EQ(WaterMesher::ColorAtDepth(c, 0.0f), c.foam);
    EXPECT_EQ(WaterMesher::ColorAtDepth(c, c.foamDepth), c.shallow);
    EXPECT_EQ(WaterMesher::ColorAtDepth(c, c.deepAt + 3.0f), c.deep);
    // Deeper is never lighter or clearer than shallower.
    float lastAlpha = 0.0f;
    for (float d = c.foamDepth; d < c.deepAt + 1.0f; d += 0.25f) {
        const Vec4 col = WaterMesher::ColorAtDepth(c, d);
        EXPECT_GE(col.a, lastAlpha - 1e-5f);
        lastAlpha = col.a;
    }
}

}  // namespace
}  // namespace wk
