// Image: draw and fill rects.
#include "engine/ui/Image.h"

namespace wk {

// Shrinks one side and centres the result. A square sprite in a 200x100 rect gets width 100 and
// moves right by 50. Unknown or empty sizes return early, avoiding a division by zero.
UIRect Image::drawRect() {
    UIRect r = rect();
    if (!preserveAspect || spriteSize_.x <= 0.0f || spriteSize_.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float aspect = spriteSize_.x / spriteSize_.y;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

// Works from the aspect-corrected rect. A vertical fill of 0.25 on height 100 gives height 25,
// moved down by 75 unless reversed.
UIRect Image::filledRect() {
    UIRect r = drawRect();
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        if (fillReversed) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (!fillReversed) r.y += r.height - h;  // screen y grows down: bottom-up fill starts low
        r.height = h;
    }
    return r;
}

}  // namespace wk
