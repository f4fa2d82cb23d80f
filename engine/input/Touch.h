// Touch: one finger on the screen as seen this frame. Positions are screen pixels,
// origin top-left, y down (the same space as the UI rects).
#pragma once

#include "engine/math/Math.h"

namespace wk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace wk
