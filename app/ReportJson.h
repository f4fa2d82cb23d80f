// ReportJson: the JSON the headless reports are built as. Keys stay in the order they are
// set, so a report reads top-down as it always has; measured values carry a fixed number
// of decimals, so two runs compare by eye and by diff without float noise.
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace wk {

using ReportJson = nlohmann::ordered_json;

// `value` rounded to `decimals` places the way printf's "%.*f" rounds it (so 0.0625 gives
// 0.062, as the reports have always shown it). Infinity and NaN stay as they are; the
// report writes them as null.
double RoundedTo(double value, int decimals);

// A number for a report: a whole number as it is, a float or double rounded to `decimals`.
template <typename T>
ReportJson ReportNumber(T value, int decimals = 3) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number, not a flag");
    if constexpr (std::is_floating_point_v<T>) {
        return RoundedTo(static_cast<double>(value), decimals);
    } else {
        return value;
    }
}

// The report as one line of text and a newline. Text that is not UTF-8 (a name read from
// a damaged file) is written with replacement characters rather than failing the report.
std::string ReportText(const ReportJson& report);

}  // namespace wk
