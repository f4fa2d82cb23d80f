// NumberFormat: the points read-outs' number layout: thousands separated by commas, no
// decimals ("12,345").
#pragma once

#include <string>

namespace wk {

std::string GroupedNumber(long long value);

}  // namespace wk
