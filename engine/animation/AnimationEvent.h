// AnimationEvent: a named mark at a time of a clip. When playback passes the mark the
// animated object receives GameObject::SendMessage(name, argument); relay components on
// the models turn these into game events (a bite lands, a foot touches the ground).
#pragma once

#include <any>
#include <string>
#include <vector>

namespace wk {

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string name;
    std::any argument;
};

// Finds the events passed while normalized time moved over [from, to] of a clip `length`
// seconds long. The window is (from, to], or [from, to] when `includeFrom` (the first
// advance of a freshly entered state, so an event at 0 fires). Looping clips repeat every
// event once per passed cycle, in time order; others fire only in the first cycle.
// `fire` returns false to stop (a handler left the state). Returns false when stopped.
template <typename Fire>
bool ForEachPassedEvent(const std::vector<AnimationEvent>& events, float length, double from, double to,
                        bool includeFrom, bool loop, Fire&& fire) {
    if (events.empty() || length <= 0.0f || to < from) return true;
    // A pathological speed could pass millions of cycles; nobody listens that fast.
    constexpr long kMaxCycles = 256;
    long first = loop ? static_cast<long>(from) : 0;
    long last = loop ? static_cast<long>(to) : 0;
    if (from < 0.0) first = 0;
    if (last - first > kMaxCycles) first = last - kMaxCycles;
    for (long cycle = first; cycle <= last; ++cycle) {
        for (const AnimationEvent& e : events) {
            double at = static_cast<double>(e.time) / length;
            at = at < 0.0 ? 0.0 : (at > 1.0 ? 1.0 : at);
            at += static_cast<double>(cycle);
            const bool after = includeFrom ? at >= from : at > from;
            if (after && at <= to && !fire(e)) return false;
        }
    }
    return true;
}

}  // namespace wk
