#include "app/ReportJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wk {

double RoundedTo(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Through the decimal text, so the rounding is printf's (exact, ties to even) and the
    // double that comes back is the one nearest that text: the JSON prints it as written.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}

std::string ReportText(const ReportJson& report) {
    return report.dump(-1, ' ', false, ReportJson::error_handler_t::replace) + "\n";
}

}  // namespace wk
