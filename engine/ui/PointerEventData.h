// PointerEventData: what a widget is told about one pointer (a finger or the mouse) while
// it handles it. Positions are screen pixels, origin top-left, y down.
#pragma once

#include "engine/math/Math.h"

namespace wk {

struct PointerEventData {
    int pointerId = -1;        // -1 is the mouse, touches use their finger ids
    Vec2 position{0.0f};       // where the pointer is now
    Vec2 pressPosition{0.0f};  // where it went down
    Vec2 delta{0.0f};          // movement since the previous event of this pointer
};

}  // namespace wk
