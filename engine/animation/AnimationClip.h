// AnimationClip: a named clip for the legacy Animation component — a length, how it wraps
// at its end, and optional events. Like the animator states it holds no curves; the
// procedural models are posed from the clip name and time.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace wk {

enum class WrapMode {
    Once,          // stops at the end and rewinds to 0
    Loop,          // starts over
    PingPong,      // plays forwards and backwards (events don't fire)
    ClampForever,  // holds the last frame and keeps "playing"
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace wk
