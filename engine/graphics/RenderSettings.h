// RenderSettings: the look of the world that isn't owned by any one object — ambient
// light, fog, the sky gradient and the sun's colour. Scene builders set them; the
// day-night cycle changes them every frame; the GL renderer reads them every frame.
// Process-wide, like the other engine settings; Reset() gives the defaults back.
#pragma once

#include "engine/graphics/Light.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace wk {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline Vec4 ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = false;
    static inline Vec4 fogColor{0.70f, 0.78f, 0.86f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 60.0f;  // linear fog
    static inline float fogEndDistance = 300.0f;   // linear fog
    static inline float fogDensity = 0.01f;        // exponential fogs

    // Sky gradient drawn by cameras that clear to the sky.
    static inline Vec4 skyTopColor{0.25f, 0.47f, 0.85f, 1.0f};
    static inline Vec4 skyHorizonColor{0.72f, 0.84f, 0.95f, 1.0f};
    static inline Vec4 skyBottomColor{0.36f, 0.40f, 0.42f, 1.0f};

    // The sun: its colour and brightness (the renderer also draws a sun disc in the sky
    // along the sun light's direction when one is set).
    static inline Vec4 sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    static inline float sunIntensity = 1.0f;
    static inline Ref<Light> sun;  // optional; reads as null once that light is destroyed

    // What lies below a water surface turns towards this colour with its depth, so a
    // wading animal's legs read as under water (the water's deep colour suits).
    static inline Vec4 underwaterColor{0.10f, 0.30f, 0.45f, 1.0f};

    // Fog factor 0 (clear) .. 1 (all fog) at a view distance, as the shaders compute it.
    static float FogAmount(float distance);
    static void Reset();
};

}  // namespace wk
