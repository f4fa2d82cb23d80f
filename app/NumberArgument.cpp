/*
 * Reads whole numbers and decimals from command-line text by checking the shape first and
 * converting second. An optional sign is stripped, the rest must be digits (with one fraction for
 * decimals), and only then does std::from_chars run on it. Each reader ends with the caller's
 * range test, both bounds included, and returns an empty optional for any refusal.
 */
#include "app/NumberArgument.h"

#include <charconv>
#include <string>

namespace wk {
namespace {

// Empty text counts as a failure, which is what refuses "", "+" and "-" as numbers.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Splits off one optional sign; false when none of the rest is a digit string.
bool SignAndDigits(std::string_view text, bool* negative, std::string_view* digits) {
    *negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        *negative = text.front() == '-';
        text.remove_prefix(1);
    }
    *digits = text;
    return AllDigits(text);
}

}  // namespace

std::optional<int64_t> ParseSignedArgument(std::string_view text, int64_t min, int64_t max) {
    bool negative = false;
    std::string_view digits;
    if (!SignAndDigits(text, &negative, &digits)) return std::nullopt;
    // Held unsigned because the magnitude of the lowest int64_t, 9223372036854775808, does not fit
    // in an int64_t.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Wide enough for every int64_t and its magnitude, so the range test cannot overflow.
    const __int128 value = negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    if (value < min || value > max) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<uint64_t> ParseUnsignedArgument(std::string_view text, uint64_t max) {
    bool negative = false;
    std::string_view digits;
    if (!SignAndDigits(text, &negative, &digits)) return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // A minus sign is tolerated on zero alone: "-0" reads as 0, while "-5" is refused instead of
    // wrapping round.
    if (negative && value != 0) return std::nullopt;
    if (value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalArgument(std::string_view text, double min, double max) {
    bool negative = false;
    std::string_view number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    number = text;
    const size_t point = number.find('.');
    // Without a point, find gives npos and substr takes the whole text. Both sides of a point need
    // digits, so ".5" and "5." are refused, and so is "1.2.3", whose fraction "2.3" contains a
    // point.
    const std::string_view whole = number.substr(0, point);
    if (!AllDigits(whole)) return std::nullopt;
    if (point != std::string_view::npos && !AllDigits(number.substr(point + 1))) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A long digit string may still overflow to infinity; the range test below refuses it.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (negative) value = -value;
    // Written as a negated "inside the range" so that a NaN, which fails every comparison, would
    // be refused too.
    if (!(value >= min && value <= max)) return std::nullopt;
    return value;
}

}  // namespace wk
