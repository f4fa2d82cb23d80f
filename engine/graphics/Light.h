// Light: a directional (sun, moon) or point light (fires, lava glow, magic). The GL
// renderer lights meshes with the enabled lights; the first directional light that casts
// shadows is the one the shadow map follows. The day-night cycle drives colour and
// intensity at run time.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace wk {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType t) : type(t) {}
    ~Light() override;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& allLights();

    LightType type = LightType::Directional;
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: light fades to nothing at this distance
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0..1

    // Directional lights shine along their transform's forward.
    Vec3 direction() const;
    // Colour times intensity, what a shader multiplies by.
    Vec3 finalColor() const { return Vec3(color) * intensity; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wk
