// ZrPlayerPrefs: how the game's lasting numbers are written into the preference store.
// An integer is not stored as it stands: its key is prefixed with a hash of itself and its
// value is text with a check field ("5$5"), which keeps casual editing of the file from
// looking like plain numbers. Plain strings pass through unchanged. Every write is flushed
// at once, so a value survives the process ending as soon as the call returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wk {

class ZrPlayerPrefs {
public:
    ZrPlayerPrefs() = delete;

    // 32-bit hash over the UTF-16 code units of key (decoded from UTF-8; invalid bytes
    // count as U+FFFD; the walk stops at a zero unit).
    static int32_t StringHash(std::string_view text);
    // Low 32 bits XOR high 32 bits, as a signed number.
    static int32_t LongHash(int64_t value);

    // Stored key: decimal StringHash(key) immediately followed by key.
    static std::string GetKey(std::string_view key);
    // Stored 32-bit value: "v$v".
    static std::string GetValue(int32_t value);
    // Stored 64-bit value: "LongHash(v)$v".
    static std::string GetLongValue(int64_t value);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key);
    static int32_t GetActualValue(std::string_view key);

    static void SetLong(std::string_view key, int64_t value);
    static int64_t GetLong(std::string_view key);
    static int64_t GetActualLongValue(std::string_view key);

    // Plain text under the caller's key; an absent key reads as the empty text.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);

    // Deletes every entry of the store, including those other code wrote directly.
    static void Reset();

    // Reads the value piece of a stored text: the second "$"-separated piece as a decimal
    // number (surrounding white space and a sign allowed). Anything else reads as 0.
    static int32_t DecodeInt(std::string_view stored);
    static int64_t DecodeLong(std::string_view stored);
};

}  // namespace wk
