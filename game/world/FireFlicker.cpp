// FireFlicker: a few unrelated sines read as a fire's unsteady glow.
#include "game/world/FireFlicker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/scene/GameObject.h"

namespace wk {

// Remembers the light's starting brightness, then each frame recomputes brightness and scale from
// time, so changes never accumulate.
void FireFlicker::Start() {
    if (Light* light = GetComponent<Light>()) baseIntensity_ = light->intensity;
}

void FireFlicker::Update() {
    const float t = Time::time() + phase;
    const float wave =
        0.5f * std::sin(t * 9.1f) + 0.3f * std::sin(t * 15.7f + 1.3f) + 0.2f * std::sin(t * 23.3f + 0.4f);
    if (Light* light = GetComponent<Light>(); light && baseIntensity_ >= 0.0f)
        light->intensity = baseIntensity_ * (1.0f + amount * wave);
    const float sway = 0.06f * std::sin(t * 5.3f) + 0.04f * std::sin(t * 8.9f + 2.0f);
    transform().SetLocalScale(Vec3{1.0f - sway * 0.5f, 1.0f + amount * 0.4f * wave, 1.0f + sway * 0.5f});
}

}  // namespace wk
