// PointerInput: one pointer event of this frame, in the order it arrived. The UI routes
// these; the mouse's left button is pointer -1, touches use their finger ids.
#pragma once

#include "engine/math/Math.h"

namespace wk {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    static constexpr int kMouse = -1;

    Kind kind = Kind::Down;
    int pointerId = kMouse;
    Vec2 position{0.0f};  // screen pixels, origin top-left, y down
    Vec2 scroll{0.0f};    // Scroll only: wheel steps, +y away from the user
};

}  // namespace wk
