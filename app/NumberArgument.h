// NumberArgument: strict reading of the numbers typed on a command line. An integer is one
// optional sign and then digits, nothing before or after, within the range the option
// allows; a decimal may add a fraction ("0.5"). Exponents, "inf", "nan", hex, spaces and
// doubled signs are refused, so that a typo is reported instead of run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wk {

std::optional<int64_t> ParseSignedArgument(std::string_view text, int64_t min, int64_t max);
std::optional<uint64_t> ParseUnsignedArgument(std::string_view text, uint64_t max);
// A finite decimal number with an optional sign and fraction, in [min, max].
std::optional<double> ParseDecimalArgument(std::string_view text, double min, double max);

}  // namespace wk
