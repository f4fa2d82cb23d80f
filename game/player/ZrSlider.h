// ZrSlider: a vital bar (health, hunger, thirst) — a value between 0 and a maximum,
// drawn by a UI progress bar, raising one-shot events when it falls below 30 % and
// 20 % of the bar and when it runs empty. Init re-arms all three; Refill and increments
// re-arm the two low events.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class ProgressBar;

class ZrSlider : public Behaviour {
public:
    Ref<ProgressBar> progressBar;
    bool hasCalledLessThan20Delegate = false;
    bool hasCalledLessThan30Delegate = false;
    bool hasCalledEmptyDelegate = false;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float currentValue = 1.0f;

    Event<> SliderEmpty;
    Event<> SliderLessThan20;
    Event<> SliderLessThan30;

    float CurrentValue() const { return currentValue; }
    void Init(float val);
    // True only when this call emptied the bar and raised SliderEmpty.
    bool DecrementSliderValue(float val);
    void IncrementSliderValue(float val);
    // Adds the bar's current fill fraction times healVal.
    void IncrementCurrentHealth(float healVal);
    void Refill();
    void AssignSlider();

protected:
    void Start() override;

private:
    float Fill() const;
    void SetFill(float fill);
};

}  // namespace wk
