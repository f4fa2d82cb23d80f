// TopDownMap: sampling the field pixel by pixel.
#include "engine/procgen/TopDownMap.h"

#include <algorithm>

#include "engine/graphics/Camera.h"

namespace wk {

Vec4 TopDownMap::ColorAt(const HeightField& f, const TopDownMapStyle& s, float x, float z) {
    const float edge = f.Size();
    if (x < f.MinX() || z < f.MinZ() || x > f.MinX() + edge || z > f.MinZ() + edge) return s.outside;
    const float h = f.Sample(x, z);
    Vec3 n;
    f.Normal(x, z, n.x, n.y, n.z);
    const float water = s.ground.waterLevel;
    if (h < water) {
        // Shallow water shows the sandy bottom's tone, deep water its own blue.
        const float depth = water - h;
        if (depth < s.water.foamDepth) return Vec4(glm::mix(Vec3(s.water.foam), Vec3(s.water.shallow), 0.5f), 1.0f);
        const float t = math::Clamp01(depth / std::max(s.water.deepAt, 0.01f));
        return Vec4(glm::mix(Vec3(s.water.shallow), Vec3(s.water.deep), t), 1.0f);
    }
    const Vec3 base = Vec3(TerrainMesher::ColorFor(s.ground, h, n.y));
    // Lambert against a low light, centred so flat ground keeps its colour.
    const float flat = std::max(0.0f, s.lightFrom.y);
    const float lit = glm::dot(math::Normalized(n), s.lightFrom) - flat;
    const float shade = 1.0f + s.relief * lit * 2.0f;
    return Vec4(glm::clamp(base * shade, Vec3(0.0f), Vec3(1.0f)), 1.0f);
}

Bitmap TopDownMap::Draw(const HeightField& f, const TopDownMapStyle& s, const Camera& camera, int width, int height) {
    Bitmap out(width, height);
    if (out.empty() || f.Resolution() < 2) return out;
    // The ground lies below the camera; which depth is asked does not matter looking straight down.
    const float depth = std::max(camera.nearClipPlane(), 1.0f);
    for (int y = 0; y < out.height; ++y) {
        // Rows run top to bottom; the viewport's v runs bottom to top.
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(out.height);
        for (int x = 0; x < out.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(out.width);
            const Vec3 p = camera.ViewportToWorldPoint({u, v, depth});
            out.Set(x, y, ColorAt(f, s, p.x, p.z));
        }
    }
    return out;
}

}  // namespace wk
