/*
 * Reads the POSIX CPU clocks and folds seconds and nanoseconds into milliseconds, so 1 s and
 * 500,000,000 ns give 1500; a failed read gives 0.
 */
#include "engine/core/CpuTime.h"

#include <ctime>

namespace wk::CpuTime {
namespace {
double Ms(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

double ThreadMs() { return Ms(CLOCK_THREAD_CPUTIME_ID); }
double ProcessMs() { return Ms(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace wk::CpuTime
