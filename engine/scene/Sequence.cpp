/*
 * Translates each co_await into a wait record on the promise and always suspends; whoever drives
 * the sequence reads the record to decide when to resume. Times are stored as absolute deadlines:
 * 0.25 seconds awaited at game time 10 gives 10.25.
 */
#include "engine/scene/Sequence.h"

#include "engine/core/Time.h"

namespace wk {

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameTime;
    resumeAt = Time::S().time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealTime;
    resumeAt = Time::S().realtime + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    resumeFrame = Time::S().frameCount + 1;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    until = std::move(w.predicate);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Sequence&& c) {
    wait = WaitKind::Child;
    // Release empties the awaited Sequence, so its destructor does not destroy the coroutine frame
    // this promise now refers to.
    child = c.Release();
    return {};
}

}  // namespace wk
