// Easing: the curves tweens follow from start (t = 0) to end (t = 1). Every curve is
// exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in between.
#pragma once

namespace wk {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutElastic,
    OutBounce,
};

class Easing {
public:
    // t outside [0, 1] is clamped.
    static float Evaluate(Ease ease, float t);
};

}  // namespace wk
