// WaterMesher: water planes, river strips and lava patches.
#include "engine/procgen/WaterMesher.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/procgen/MeshBuilder.h"

namespace wk {

MeshPtr WaterMesher::Plane(const Vec3& c, float size, int cells, const Vec4& color) {
    cells = std::max(cells, 1);
    MeshBuilder b("Water");
    b.SetColor(color);
    const float step = size / static_cast<float>(cells), o = -size * 0.5f;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const Vec3 a = c + Vec3(o + step * i, 0, o + step * j);
            b.Quad(a, a + Vec3(0, 0, step), a + Vec3(step, 0, step), a + Vec3(step, 0, 0));
        }
    }
    return b.Build();
}

MeshPtr WaterMesher::River(const std::vector<Vec3>& pts, float width, const Vec4& color) {
    MeshBuilder b("River");
    b.SetColor(color);
    if (pts.size() < 2) return b.Build();
    auto side = [&](std::size_t i) {
        const Vec3 d = math::Flat(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
        return math::Normalized(Vec3(d.z, 0, -d.x)) * (width * 0.5f);  // across the flow
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 s0 = side(i), s1 = side(i + 1);
        b.Quad(pts[i] + s0, pts[i] - s0, pts[i + 1] - s1, pts[i + 1] + s1);  // up-facing
    }
    return b.Build();
}

MeshPtr WaterMesher::LavaPatch(const Vec3& c, float radius, std::uint32_t seed, const Vec4& color) {
    MeshBuilder b("Lava");
    Pcg32 rng(seed);
    const int n = 14;
    std::vector<Vec3> rim;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / n;
        const float r = radius * (0.75f + 0.25f * static_cast<float>(rng.Below(1000)) / 1000.0f);
        rim.push_back(c + Vec3(r * std::cos(t), 0, r * std::sin(t)));
    }
    b.SetColorJitter(0.15f, seed);
    for (int i = 0; i < n; ++i) b.Triangle(c, rim[(i + 1) % n], rim[i], color);
    return b.Build();
}

}  // namespace wk
