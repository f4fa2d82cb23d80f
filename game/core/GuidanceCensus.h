// GuidanceCensus: how the game led the player in this process — the hints it showed (by
// the name they are stored under, in the order shown), the tasks and mini tasks completed,
// the helper characters met (by kind: "nymph", "wizard", "wiseObject") and how often the
// full-screen map was opened. The headless report prints it; tests read it. Counts are
// process-wide and only grow; Reset starts a new count (a new run or test).
#pragma once

#include <string>
#include <vector>

namespace wk {

struct GuidanceCensus {
    std::vector<std::string> hintsShown;
    int tasksCompleted = 0;
    int miniTasksCompleted = 0;
    std::vector<std::string> helpersMet;
    int mapOpenings = 0;

    static GuidanceCensus& S() {
        static GuidanceCensus census;
        return census;
    }
    static void Reset() { S() = GuidanceCensus{}; }
};

}  // namespace wk
