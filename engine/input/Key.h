// Key: the engine's own key codes, so game code and tests never see the window
// library's. The window maps its key events onto these; KeyName/KeyFromName let a key
// table be written as data ("Space" → Jump).
#pragma once

#include <cstdint>
#include <string_view>

namespace wk {

enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Shift,
    Ctrl,
    Alt,
    Escape,
    Enter,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Digit0", "Space", "F5"...; "None" for out-of-range values.
std::string_view KeyName(Key key);
// The key with that name (case-insensitive); Key::None when there is none.
Key KeyFromName(std::string_view name);

}  // namespace wk
