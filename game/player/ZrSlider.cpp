// ZrSlider: the vital bar's value rules and its one-shot low and empty events.
#include "game/player/ZrSlider.h"

#include <algorithm>

#include "engine/ui/ProgressBar.h"

namespace wk {

void ZrSlider::Start() { AssignSlider(); }

void ZrSlider::AssignSlider() {
    if (!progressBar) progressBar = GetComponent<ProgressBar>();
}

// Without a drawn bar the fill is still kept as value / max, so the rules hold headless
// and on a bar that was left out of a layout.
float ZrSlider::Fill() const {
    if (ProgressBar* bar = progressBar.get()) return bar->value();
    return maxValue > 0.0f ? std::clamp(currentValue / maxValue, 0.0f, 1.0f) : 0.0f;
}

void ZrSlider::SetFill(float fill) {
    if (ProgressBar* bar = progressBar.get()) bar->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

void ZrSlider::Init(float val) {
    hasCalledLessThan20Delegate = false;
    hasCalledLessThan30Delegate = false;
    hasCalledEmptyDelegate = false;
    AssignSlider();
    minValue = 0.0f;
    maxValue = val;
    SetFill(1.0f);
    currentValue = maxValue;
}

bool ZrSlider::DecrementSliderValue(float val) {
    currentValue -= val;
    // A zero maximum (a bar never sized) reads as empty rather than dividing by zero.
    SetFill(maxValue > 0.0f ? currentValue / maxValue : 0.0f);
    if (currentValue > minValue) {
        const float fill = Fill();
        if (fill < 0.3f && !SliderLessThan30.Empty() && !hasCalledLessThan30Delegate) {
            hasCalledLessThan30Delegate = true;
            SliderLessThan30.Raise();
            return false;
        }
        if (fill < 0.2f && !SliderLessThan20.Empty() && !hasCalledLessThan20Delegate) {
            hasCalledLessThan20Delegate = true;
            SliderLessThan20.Raise();
        }
        return false;
    }
    currentValue = minValue;
    SetFill(0.0f);
    if (!SliderEmpty.Empty() && !hasCalledEmptyDelegate) {
        hasCalledEmptyDelegate = true;
        SliderEmpty.Raise();
        return true;
    }
    return false;
}

void ZrSlider::IncrementSliderValue(float val) {
    currentValue += val;
    SetFill(maxValue > 0.0f ? currentValue / maxValue : 0.0f);
    if (currentValue > maxValue) {
        currentValue = maxValue;
        SetFill(1.0f);
    }
    const float fill = Fill();
    if (fill > 0.2f && hasCalledLessThan20Delegate) {
        hasCalledLessThan20Delegate = false;
        return;
    }
    if (fill > 0.3f && hasCalledLessThan30Delegate) hasCalledLessThan30Delegate = false;
}

void ZrSlider::IncrementCurrentHealth(float healVal) { IncrementSliderValue(Fill() * healVal); }

void ZrSlider::Refill() {
    currentValue = maxValue;
    SetFill(1.0f);
    hasCalledLessThan20Delegate = false;
    hasCalledLessThan30Delegate = false;
}

}  // namespace wk
