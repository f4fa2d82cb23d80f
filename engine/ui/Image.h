// Image: a rectangle of solid colour or a sprite (named; the renderer resolves names),
// tinted by `color`, optionally with rounded corners, optionally partly filled (health
// bars, cool-down dials), or a Bitmap drawn on the CPU. Images take pointers by default.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Widget.h"

namespace wk {

class Image : public Widget {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    Image() : Widget(true) {}
    explicit Image(const Vec4& color) : Widget(true), color(color) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    bool hasSprite() const { return !sprite_.empty(); }
    // Pixel size of the sprite, for preserveAspect; the renderer sets it when it loads one.
    const Vec2& spriteSize() const { return spriteSize_; }
    void SetSpriteSize(const Vec2& size) { spriteSize_ = size; }

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

    Vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: fills from the left (or the right when reversed); vertical: from the
    // bottom (or the top); radial: clockwise from 12 o'clock (or anticlockwise).
    bool fillReversed = false;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // canvas units
    // A picture made on the CPU, drawn stretched over the rect and tinted by `color`
    // instead of the plain colour. Turned with the object's z rotation (degrees,
    // anticlockwise on screen), so an arrow can point anywhere.
    std::shared_ptr<const Bitmap> picture;

    // The pixel rect to draw into: the widget rect, shrunk to the sprite's aspect when
    // preserveAspect is on and the sprite size is known.
    UIRect drawRect();
    // The filled part for horizontal and vertical fills (the whole draw rect otherwise;
    // radial fills are drawn as a pie of fillAmount()).
    UIRect filledRect();

private:
    std::string sprite_;
    Vec2 spriteSize_{0.0f};
    float fillAmount_ = 1.0f;
};

}  // namespace wk
