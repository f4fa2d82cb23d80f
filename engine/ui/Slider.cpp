// Slider: clamping, rounding and pointer mapping.
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace wk {

void Slider::SetRange(float min, float max) {
    if (max < min) {
        Log::Warning(Str() << "Slider '" << gameObject().name() << "': range " << min << ".." << max
                           << " is reversed; pass the smaller value first (use direction to flip the bar)");
        return;
    }
    min_ = min;
    max_ = max;
    // Pulls the stored value into the new range; listeners hear of it only if it moved.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

// An unchanged value raises nothing. With whole numbers in a range of 0.5..3.5, 3.5 rounds to 4
// and the second clamp brings it back to 3.
void Slider::Set(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers_) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Raise(value_);
}

// Measures from the edge where the value is lowest; y grows downwards, so BottomToTop counts back
// from yMax. With r.x 100 and width 200, p.x 150 gives 0.25 left to right and 0.75 right to left.
void Slider::SetFromPointer(const Vec2& p) {
    const UIRect r = rect();
    float t = 0.0f;
    switch (direction) {
        case Direction::LeftToRight: t = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f; break;
        case Direction::RightToLeft: t = r.width > 0.0f ? (r.xMax() - p.x) / r.width : 0.0f; break;
        case Direction::BottomToTop: t = r.height > 0.0f ? (r.yMax() - p.y) / r.height : 0.0f; break;
        case Direction::TopToBottom: t = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f; break;
    }
    SetNormalizedValue(math::Clamp01(t));
}

bool Slider::OnPointerDown(const PointerEventData& e) {
    if (!Selectable::OnPointerDown(e)) return false;
    SetFromPointer(e.position);
    return true;
}

void Slider::OnPointerDrag(const PointerEventData& e) {
    // A second finger cannot move a value that another one holds.
    if (e.pointerId != pressPointer() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

}  // namespace wk
