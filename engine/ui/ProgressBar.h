// ProgressBar: a read-only bar showing value 0..1 (loading, health, stamina). It draws its
// own fill, or drives the fill amount of an Image when one is given.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace wk {

class ProgressBar : public Widget {
public:
    ProgressBar() : Widget(false) {}

    float value() const { return value_; }
    void SetValue(float v);

    Vec4 fillColor{0.3f, 0.8f, 0.3f, 1.0f};
    Vec4 backgroundColor{0.0f, 0.0f, 0.0f, 0.5f};
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    bool fillReversed = false;
    float cornerRadius = 0.0f;

    Image* fillImage() const { return fillImage_.get(); }
    void SetFillImage(Image* image);
    // The filled part of this bar's rect (horizontal and vertical fills).
    UIRect filledRect();

private:
    float value_ = 1.0f;
    Ref<Image> fillImage_;
};

}  // namespace wk
