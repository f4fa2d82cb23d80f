// ProgressBar: value and fill.
#include "engine/ui/ProgressBar.h"

namespace wk {

// Keeps a progress value, passes it to a linked image as its fill amount, and works out which part
// of the bar's own rect is filled.
void ProgressBar::SetValue(float v) {
    value_ = math::Clamp01(v);
    if (Image* img = fillImage_.get()) img->SetFillAmount(value_);
}

void ProgressBar::SetFillImage(Image* image) {
    fillImage_ = image;
    if (image) {
        if (image->fillMethod == Image::FillMethod::None) image->fillMethod = fillMethod;
        image->SetFillAmount(value_);
    }
}

UIRect ProgressBar::filledRect() {
    UIRect r = rect();
    if (fillMethod == Image::FillMethod::Horizontal) {
        const float w = r.width * value_;
        if (fillReversed) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod == Image::FillMethod::Vertical) {
        const float h = r.height * value_;
        // Screen y grows down, so the normal fill stands on the bottom edge: at 0.25 of a height
        // of 100, the top moves down by 75.
        if (!fillReversed) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace wk
