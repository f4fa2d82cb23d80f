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

// How the scene's edges are smoothed before it reaches the window.
enum class AntiAliasing {
    None,
    Fxaa,  // one post pass over the finished scene that blends across high-contrast edges
};

class GraphicsQuality {
public:
    // A quality level fixed for one run (the window's --quality): 0 high, 1 medium, 2 low,
    // as the game stores it; -1 follows QualitySettings. It wins over whatever the game
    // applies from its settings, which is the point of a one-run override.
    static inline int levelOverride = -1;
    // The shadow distance in force: the override's (50, 25, 0) or QualitySettings'.
    static float shadowDistance();
    // Off at distance 0, Low below 50, High from 50.
    static ShadowQuality shadowQuality();
    static ShadowQuality ShadowQualityFor(float shadowDistance);
    // Side of the square shadow map in texels (0 when off).
    static int shadowMapSize();
    // 1, 2 or 4: how much texture resolution is divided by (masterTextureLimit 0, 1, 2).
    static int textureDivisor();
    // The share of the window's width and height the 3D scene is drawn at before it is
    // scaled up to the window (the UI is drawn at full size on top). A software
    // rasterizer's cost follows the pixels it shades, so the lower levels trade sharpness
    // for speed: 0.5 without shadows, 0.6 with low and 0.62 with high shadows.
    static float renderScale();
    static float RenderScaleFor(ShadowQuality quality);
    // Level-of-detail choices see distances multiplied by this (above 1: coarser sooner).
    static float lodDistanceScale();
    // The same for terrain chunks: without shadows the ground's flat facets read the same a
    // level coarser, and the ground is the largest share of the triangles drawn.
    static float terrainLodDistanceScale();
    // The coarsest terrain level for a chunk whose near side is `distance` metres away. The far ground is most of the
    // triangles a frame submits, and below high the last level (a chunk of four by four
    // cells) reads the same through the fog from 160 m on, where what stands on the ground
    // is a few pixels tall; at high the far hills keep their shape a level finer.
    static int terrainCoarsestLevel(float distance);
    // Small renderers that cast no shadow are not drawn once their size (bounds
    // half-diagonal) is below this share of their distance from the camera.
    static float detailCullRatio();
    // Whether a renderer of bounds half-diagonal `size` at `distance` is too small on screen
    // to draw. A shadow caster stays while its shadow may be drawn (shadows on and the
    // caster within `shadowDistance`, counted from its near side); past that a caster that
    // stands alone (a rock) goes like any small thing, while a part of a figure
    // stays, so a far animal never shows with parts missing.
    static bool TooSmallToDraw(float size, float distance, bool castsShadow, bool standsAlone, float shadowDistance,
                               float ratio);
    // Organic meshes (animals, creatures) shaded with their smooth normals: at high only;
    // the other levels keep every mesh faceted.
    static bool smoothShading();
    // Fxaa at high when QualitySettings::smoothEdges asks for it, else None (the scaled-up
    // scene is filtered bilinearly either way).
    static AntiAliasing antiAliasing();
    // When in (0, 1], replaces the level's render scale (1 draws at full size); 0 keeps it.
    static inline float renderScaleOverride = 0.0f;
};

}  // namespace wk
