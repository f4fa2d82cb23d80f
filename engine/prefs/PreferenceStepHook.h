// PreferenceStepHook: named points in opening, backing up and repairing the store, where a
// test can freeze the process to kill it at exactly that step. With WK_PREFS_STOP_AT set to
// a step's name the process stops itself (SIGSTOP) on reaching it; otherwise nothing happens.
// Only builds with WK_STORE_TEST_HOOKS (every build but Release) have it; in Release the
// calls compile to nothing.
#pragma once

#include <string_view>

namespace wk {

class PreferenceStepHook {
public:
    // Steps, in the order an open meets them.
    static constexpr std::string_view kOpen = "open";                   // before anything is read
    static constexpr std::string_view kRepairCopied = "repair-copied";  // backup copied, synced, not in place
    static constexpr std::string_view kRepairMovedAside =
        "repair-moved-aside";  // damaged file kept aside, copy not in place
    static constexpr std::string_view kRepairRestored = "repair-restored";  // copy renamed into place
    static constexpr std::string_view kBackup = "backup";                   // new backup written, not renamed yet
    static constexpr std::string_view kCheckpoint = "checkpoint";           // before folding the log into the file

#ifdef WK_STORE_TEST_HOOKS
    static constexpr bool kCompiledIn = true;
    static void Reached(std::string_view step);
#else
    static constexpr bool kCompiledIn = false;
    static void Reached(std::string_view) {}
#endif
};

}  // namespace wk
