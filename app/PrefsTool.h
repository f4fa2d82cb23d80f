// PrefsTool: `wildkin prefs ...`, a maintainer's window into the preference store. It reads
// and writes values the way the game does (encoded integers through ZrPlayerPrefs, plain
// strings as they are) and dumps the raw entries.
#pragma once

#include <iosfwd>

// Declared at global scope, where the executable's main looks for it.
// argv[0] is "prefs". Returns the process exit code: 0 done, 1 the store could not be
// opened, 2 bad arguments (usage printed to stderr).
int RunPrefsTool(int argc, char** argv);
// Same, writing to the given streams (what the tool prints is its interface).
int RunPrefsTool(int argc, char** argv, std::ostream& out, std::ostream& err);
