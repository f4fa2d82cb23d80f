/*
 * Derives the graphics settings from one number, the shadow distance: it is sorted into a shadow
 * quality, and the map size, render scale, detail distances, shading and edge smoothing follow
 * from that. The distance comes from QualitySettings unless levelOverride is zero or more, which
 * picks it from a table. Nothing is cached here, so a changed setting counts from the next call.
 * Texture size goes by the level itself, not by the shadow quality.
 */
#include "engine/graphics/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/QualitySettings.h"

namespace wk {

ShadowQuality GraphicsQuality::ShadowQualityFor(float shadowDistance) {
    // Written as a negation so that NaN also reads as Off.
    if (!(shadowDistance > 0.0f)) return ShadowQuality::Off;
    return shadowDistance < 50.0f ? ShadowQuality::Low : ShadowQuality::High;
}

namespace {
// Indexed by level. The first entry must stay at 50 or more: the Low test is strict, so 50 gives
// High, 25 Low and 0 Off.
constexpr float kLevelShadowDistance[] = {50.0f, 25.0f, 0.0f};
bool Overridden() { return GraphicsQuality::levelOverride >= 0; }
int OverrideLevel() { return std::clamp(GraphicsQuality::levelOverride, 0, 2); }
}  // namespace

float GraphicsQuality::shadowDistance() {
    return Overridden() ? kLevelShadowDistance[OverrideLevel()] : QualitySettings::shadowDistance;
}

ShadowQuality GraphicsQuality::shadowQuality() { return ShadowQualityFor(shadowDistance()); }

int GraphicsQuality::shadowMapSize() {
    switch (shadowQuality()) {
        case ShadowQuality::Off: return 0;
        // The map only covers the view within the shadow distance (see the renderer's fit),
        // so these give texels of a few centimetres at either level.
        case ShadowQuality::Low: return 512;
        case ShadowQuality::High: return 1024;
    }
    return 0;
}

float GraphicsQuality::RenderScaleFor(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Off: return 0.5f;
        case ShadowQuality::Low: return 0.6f;
        // Just under two thirds: the filtered scale-up keeps it as crisp to the eye as 0.7,
        // and the shadowed surfaces are the dearest pixels of all.
        case ShadowQuality::High: return 0.62f;
    }
    return 1.0f;
}

float GraphicsQuality::renderScale() {
    // Zero or less means no override; above 1 is capped at full size.
    if (renderScaleOverride > 0.0f) return std::min(renderScaleOverride, 1.0f);
    return RenderScaleFor(shadowQuality());
}

float GraphicsQuality::lodDistanceScale() { return shadowQuality() == ShadowQuality::High ? 1.25f : 1.6f; }

float GraphicsQuality::terrainLodDistanceScale() {
    return shadowQuality() == ShadowQuality::Off ? 2.5f : lodDistanceScale();
}

int GraphicsQuality::terrainCoarsestLevel(float distance) {
    return shadowQuality() == ShadowQuality::High || distance < 160.0f ? 2 : 3;
}

float GraphicsQuality::detailCullRatio() { return shadowQuality() == ShadowQuality::High ? 0.01f : 0.014f; }

bool GraphicsQuality::TooSmallToDraw(float size, float distance, bool castsShadow, bool standsAlone,
                                     float shadowDistance, float ratio) {
    if (!(size < distance * ratio)) return false;
    if (!castsShadow) return true;
    // Measured from the object's near side: size 1 at distance 50.5 gives 49.5, still within a
    // shadow distance of 50, so a caster there is kept.
    const bool shadowDrawn = shadowDistance > 0.0f && distance - size < shadowDistance;
    return standsAlone && !shadowDrawn;
}

bool GraphicsQuality::smoothShading() { return shadowQuality() == ShadowQuality::High; }

AntiAliasing GraphicsQuality::antiAliasing() {
    return QualitySettings::smoothEdges && shadowQuality() == ShadowQuality::High ? AntiAliasing::Fxaa
                                                                                  : AntiAliasing::None;
}

int GraphicsQuality::textureDivisor() {
    // Levels 0, 1 and 2 give 1, 2 and 4.
    return 1 << (Overridden() ? OverrideLevel() : std::clamp(QualitySettings::masterTextureLimit, 0, 2));
}

}  // namespace wk
