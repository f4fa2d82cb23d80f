// NumberFormat: grouped digits.
#include "game/core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace wk {

std::string GroupedNumber(long long value) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the lowest long long from overflowing; -5 gives 4 + 1 = 5.
    const std::string digits =
        negative ? std::to_string(-(value + 1) + 1ULL) : std::to_string(static_cast<unsigned long long>(value));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 12345 gets it at i = 2.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

std::string MinutesSeconds(float seconds) {
    // Casting NaN or infinity would be undefined, so both read as 0.
    const long long whole = seconds > 0.0f && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
    return buf;
}

}  // namespace wk
