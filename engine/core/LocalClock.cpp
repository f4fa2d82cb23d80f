/*
 * Keeps one process-wide pointer to the installed clock, null meaning the system clock. The
 * pointer owns nothing, so an installed clock must live until it is replaced.
 */
#include "engine/core/LocalClock.h"

namespace wk {
namespace {
LocalClock*& Installed() {
    static LocalClock* clock = nullptr;
    return clock;
}
}  // namespace

LocalClock& LocalClock::Current() {
    static SystemClock system;
    LocalClock* installed = Installed();
    return installed ? *installed : system;
}

void LocalClock::Install(LocalClock* clock) { Installed() = clock; }

ScopedClock::ScopedClock(LocalClock& clock) : previous_(Installed()) { Installed() = &clock; }
// Nested scopes must end in reverse order, or a finished scope's clock is put back.
ScopedClock::~ScopedClock() { Installed() = previous_; }

}  // namespace wk
