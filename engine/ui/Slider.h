// Slider: a value between minValue and maxValue set by pressing and dragging along the
// bar (the value jumps to the press point, as on phones). wholeNumbers rounds every value.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"

namespace wk {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Logs and keeps the old range when max < min; the value is re-clamped.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const { return math::InverseLerp(min_, max_, value_); }
    void SetNormalizedValue(float t) { SetValue(math::Lerp(min_, max_, t)); }

    Direction direction = Direction::LeftToRight;
    Vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    Vec4 fillColor{0.3f, 0.7f, 1.0f, 1.0f};
    Vec4 handleColor{1.0f};

    bool OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;
    bool keepsDrag() const override { return true; }

private:
    void Set(float v, bool notify);
    void SetFromPointer(const Vec2& position);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace wk
