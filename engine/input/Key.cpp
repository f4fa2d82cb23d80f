// Key names, kept in one table in enum order.
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace wk {
namespace {

// Indexed by the enum's value, so a new key needs its name at the same position here. A missing
// name still compiles: it shifts the later ones and leaves the last entry empty.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",   "A",      "B",      "C",         "D",   "E",      "F",      "G",      "H",      "I",      "J",
    "K",      "L",      "M",      "N",         "O",   "P",      "Q",      "R",      "S",      "T",      "U",
    "V",      "W",      "X",      "Y",         "Z",   "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5",
    "Digit6", "Digit7", "Digit8", "Digit9",    "Up",  "Down",   "Left",   "Right",  "Space",  "Shift",  "Ctrl",
    "Alt",    "Escape", "Enter",  "Backspace", "Tab", "Delete", "Home",   "End",    "F1",     "F2",     "F3",
    "F4",     "F5",     "F6",     "F7",        "F8",  "F9",     "F10",    "F11",    "F12",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char may hold
    // for non-ASCII bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

// A linear scan that starts at 1, since "None" and unknown names both end in Key::None. Callers
// can't tell these two apart.
Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace wk
