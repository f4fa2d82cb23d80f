// FloatingBar: a small value bar drawn over the object that carries it (creature health
// bars). Plain data: game code sets the value and colour; the GL renderer draws every
// enabled, visible bar at its world anchor, facing the screen, a fixed size in pixels.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace wk {

class FloatingBar : public Component {
public:
    ~FloatingBar() override;

    // Enabled bars on active objects; draw those with visible set.
    static const std::vector<FloatingBar*>& allBars();

    float value() const { return value_; }  // 0..1, the filled part
    void SetValue(float v) { value_ = math::Clamp01(v); }
    // Sets the value as current / maximum (a zero maximum reads as empty).
    void SetValue(float current, float maximum) { SetValue(maximum > 0.0f ? current / maximum : 0.0f); }

    Vec4 color{0.2f, 0.85f, 0.25f, 1.0f};  // the filled part
    Vec4 backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    Vec3 offset{0.0f, 2.0f, 0.0f};  // from the object's position, world units
    Vec2 size{60.0f, 7.0f};         // pixels
    bool visible = true;

    Vec3 worldAnchor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float value_ = 1.0f;
};

}  // namespace wk
