// HeadlessRunner: runs the game without a window at a fixed 60 Hz frame for a number of
// game seconds and prints one JSON object describing the run. Demos, soak tests and
// benchmarks stand on it.
#pragma once

#include <iosfwd>

struct LaunchOptions;

int RunHeadless(const LaunchOptions& options, std::ostream& out);

// Applies --skin and --seed to the game; an unknown skin is explained on `err` (false).
bool ConfigureFromOptions(const LaunchOptions& options, std::ostream& err);
