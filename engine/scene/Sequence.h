// Sequence: a timed sequence written as a C++20 coroutine.
//
//   Sequence Blink() {
//       for (int i = 0; i < 4; ++i) {
//           label->SetActive(i % 2 == 0);
//           co_await WaitSeconds{0.25f};
//       }
//   }
//   StartSequence(Blink());
//
// A started sequence runs at once up to its first wait, then is resumed by the engine
// after Update each frame once its wait is over. It stops (its frame is destroyed, so its
// locals are cleaned up) when its behaviour's object is deactivated or destroyed, when
// the scene unloads, or on StopSequence. Awaiting another Sequence runs it to its end.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace wk {

// Game-time wait: follows the time scale (never ends while the scale is 0).
struct WaitSeconds {
    float seconds;
};
// Real-time wait: ignores the time scale (menus, paused screens).
struct WaitRealSeconds {
    float seconds;
};
// Resume in the next frame.
struct NextFrame {};
// Resume in the first frame the predicate is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

class Sequence {
public:
    enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;      // game or real time, by kind
        long long resumeFrame = 0;  // for NextFrame
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // awaited nested sequence
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Sequence&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

}  // namespace wk
