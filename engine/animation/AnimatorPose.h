// AnimatorPose: what the renderer and the procedural model code read from an Animator
// each frame to pose a model — the state playing, where it is in its clip, and during a
// crossfade the state being left and how far the blend has got. The names point into the
// animator's controller and stay valid while that controller lives.
#pragma once

#include <string_view>

namespace wk {

struct AnimatorPose {
    std::string_view stateName;  // empty without a controller
    std::string_view stateTag;
    float normalizedTime = 0.0f;         // grows past 1 as the state keeps playing
    float cycle = 0.0f;                  // position in the clip, 0..1 (held at 1 for one-shots)
    std::string_view previousStateName;  // the state faded out; empty when not blending
    float previousCycle = 0.0f;
    float blendWeight = 1.0f;  // weight of the current state: 0 -> 1 over a crossfade
    bool inTransition = false;
};

}  // namespace wk
