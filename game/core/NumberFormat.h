// NumberFormat: the number layouts of the game's labels: points with thousands separated by
// commas and no decimals ("12,345"), and times as minutes and seconds.
#pragma once

#include <string>

namespace wk {

std::string GroupedNumber(long long value);
// Whole seconds as "mm:ss" (hours add to the minutes: 3725 -> "62:05"); below 0 reads 00:00.
std::string MinutesSeconds(float seconds);

}  // namespace wk
