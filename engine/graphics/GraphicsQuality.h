// GraphicsQuality: what the renderer makes of wk::QualitySettings. The game only sets
// the texture limit and the shadow distance (50, 25 or 0 for its three levels); this
// turns them into the choices a renderer has to make.
#pragma once

namespace wk {

enum class ShadowQuality {
    Off,   // no shadow map
    Low,   // smaller map, hard edges
    High,  // full map, soft (filtered) edges
};

class GraphicsQuality {
public:
    // Off at distance 0, Low below 50, High from 50.
    static ShadowQuality shadowQuality();
    static ShadowQuality ShadowQualityFor(float shadowDistance);
    // Side of the square shadow map in texels (0 when off).
    static int shadowMapSize();
    // 1, 2 or 4: how much texture resolution is divided by (masterTextureLimit 0, 1, 2).
    static int textureDivisor();
};

}  // namespace wk
