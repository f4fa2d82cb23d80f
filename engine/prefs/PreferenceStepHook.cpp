#include "engine/prefs/PreferenceStepHook.h"

#ifdef WK_STORE_TEST_HOOKS

#include <signal.h>

#include <cstdlib>

namespace wk {

// Read at every step rather than once: a forked test child sets it after start-up.
void PreferenceStepHook::Reached(std::string_view step) {
    const char* stopAt = std::getenv("WK_PREFS_STOP_AT");
    if (stopAt && step == stopAt) raise(SIGSTOP);
}

}  // namespace wk

#endif
