// AnimatorState: one state of an animator controller — a clip of `length` seconds played
// at `speed`, looping or not, with events at clip times. Our models are procedural, so a
// state carries no curves: the renderer poses the model from the state name and time.
#pragma once

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace wk {

struct AnimatorTransition;

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    bool loop = true;
    std::vector<AnimationEvent> events;  // kept sorted by time
    std::vector<int> transitions;        // indices into the controller's transitions

    AnimatorState& AddEvent(float time, std::string eventName, std::any argument = {}) {
        AnimationEvent e{time, std::move(eventName), std::move(argument)};
        auto at = std::upper_bound(events.begin(), events.end(), e.time,
                                   [](float t, const AnimationEvent& x) { return t < x.time; });
        events.insert(at, std::move(e));
        return *this;
    }
    AnimatorState& SetSpeed(float s) {
        speed = s < 0.0f ? 0.0f : s;
        return *this;
    }
    AnimatorState& SetLoop(bool l) {
        loop = l;
        return *this;
    }
    AnimatorState& SetTag(std::string t) {
        tag = std::move(t);
        return *this;
    }
};

}  // namespace wk
