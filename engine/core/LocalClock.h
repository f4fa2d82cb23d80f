// LocalClock: where anything that reads the wall clock gets "now" (the points
// multiplier's expiry, the sky's start slot). Tests and the headless runner install a
// ManualClock so that wall-clock rules are deterministic.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace wk {

using WallTime = std::chrono::system_clock::time_point;

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual WallTime Now() const = 0;

    // The process-wide clock; the system clock unless one was installed.
    static LocalClock& Current();
    // Installs a clock (nullptr restores the system clock). The caller keeps ownership.
    static void Install(LocalClock* clock);
};

class SystemClock final : public LocalClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to.
class ManualClock final : public LocalClock {
public:
    explicit ManualClock(WallTime start = WallTime{std::chrono::seconds{1'800'000'000}}) : now_(start) {}
    WallTime Now() const override { return now_; }
    void Set(WallTime t) { now_ = t; }
    void Advance(std::chrono::duration<double> d) { now_ += std::chrono::duration_cast<WallTime::duration>(d); }

private:
    WallTime now_;
};

// Installs a clock for the life of the scope, restoring the previous one after.
class ScopedClock {
public:
    explicit ScopedClock(LocalClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    LocalClock* previous_;
};

}  // namespace wk
