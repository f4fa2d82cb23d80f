/*
 * Works out the fog share for a distance from the shared settings, and puts those settings back to
 * their starting values.
 */
#include "engine/graphics/RenderSettings.h"

#include <cmath>

namespace wk {

float RenderSettings::FogAmount(float distance) {
    if (!fog || distance <= 0.0f) return 0.0f;
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard edge at the end distance, avoiding a
            // division by zero.
            if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
            // With 60 and 300, a distance of 180 gives 0.5.
            return math::Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            // Squaring keeps near things clearer: at density 0.01 and distance 50 this gives about
            // 0.22, against 0.39 for Exponential.
            const float x = fogDensity * distance;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0.0f;
}

// These values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    ambientLight = {0.42f, 0.45f, 0.50f, 1.0f};
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = {0.70f, 0.78f, 0.86f, 1.0f};
    fogMode = FogMode::Linear;
    fogStartDistance = 60.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skyTopColor = {0.25f, 0.47f, 0.85f, 1.0f};
    skyHorizonColor = {0.72f, 0.84f, 0.95f, 1.0f};
    skyBottomColor = {0.36f, 0.40f, 0.42f, 1.0f};
    sunColor = {1.0f, 0.96f, 0.88f, 1.0f};
    sunIntensity = 1.0f;
    sun.reset();
    underwaterColor = {0.10f, 0.30f, 0.45f, 1.0f};
}

}  // namespace wk
