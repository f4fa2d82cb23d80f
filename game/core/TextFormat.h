// TextFormat: the number formats the game's labels use.
#pragma once

#include <string>

namespace wk::textformat {

// "n0": thousands separated by commas, no decimals (4000 -> "4,000").
std::string Grouped(long long value);
// Whole seconds as minutes and seconds, "mm:ss" (hours add to the minutes: 3725 -> "62:05").
std::string MinutesSeconds(float seconds);

}  // namespace wk::textformat
