/*
 * Stores integers as text under hashed keys and reads them back. A write builds the key with
 * GetKey and the value with GetValue or GetLongValue, then flushes; a read builds the same key and
 * passes the stored text to ParseDecimal. The hash runs over UTF-16 units decoded from UTF-8, and
 * since it is part of the stored key, any change to the decoding or the arithmetic would make
 * existing entries unfindable.
 */
#include "game/core/ZrPlayerPrefs.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace wk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[i], advancing i. Invalid input yields U+FFFD
// for each maximal ill-formed subsequence, the usual rule, so that a damaged key hashes
// the same way every time.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length;
    // These bounds apply to the second byte alone, where the lead byte may narrow them; the loop
    // widens them again afterwards.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t point;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Stray continuation bytes (80..BF), C0 and C1, and leads above F4 end here, with just the
        // one byte consumed.
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        const unsigned char next = byte(i);
        if (next < low || next > high) return kReplacement;  // resume at the offending byte
        low = 0x80;
        high = 0xBF;
        // Six bits join per byte: E2 82 AC starts as 2, becomes 0x82, then 0x20AC, the euro sign.
        point = (point << 6) | (next & 0x3F);
        ++i;
    }
    return point;
}

std::vector<char16_t> Utf16Units(std::string_view text) {
    std::vector<char16_t> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t point = NextCodePoint(text, i);
        if (point >= 0x10000) {
            // Split into a surrogate pair: U+1F600 has offset 0xF600, giving D83D and DE00.
            const char32_t offset = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return units;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The second "$"-separated piece, or nothing when there is no "$".
bool ValuePiece(std::string_view stored, std::string_view* piece) {
    // "5$-12$x" gives "-12"; "5$" gives an empty piece, which ParseDecimal reads as 0.
    const size_t first = stored.find('$');
    if (first == std::string_view::npos) return false;
    std::string_view rest = stored.substr(first + 1);
    *piece = rest.substr(0, rest.find('$'));
    return true;
}

template <typename Int>
Int ParseDecimal(std::string_view stored) {
    std::string_view piece;
    if (!ValuePiece(stored, &piece)) return 0;
    while (!piece.empty() && IsWhiteSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsWhiteSpace(piece.back())) piece.remove_suffix(1);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // from_chars would accept a second sign after the one removed above.
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return 0;
    // Parse the magnitude wide so that the most negative value fits before negating.
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
    // The whole piece must be digits: "12x" reads as 0, as does a number too large for 64 bits.
    if (error != std::errc() || end != piece.data() + piece.size()) return 0;
    constexpr auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
    if (negative) {
        // The lowest value is returned directly, because its magnitude does not fit in Int: for 32
        // bits, 2147483648 is one above the maximum. Anything further out reads as 0.
        if (magnitude == maxPositive + 1) return std::numeric_limits<Int>::min();
        return magnitude > maxPositive ? 0 : static_cast<Int>(-static_cast<Int>(magnitude));
    }
    return magnitude > maxPositive ? 0 : static_cast<Int>(magnitude);
}

}  // namespace

int32_t ZrPlayerPrefs::StringHash(std::string_view text) {
    const std::vector<char16_t> units = Utf16Units(text);
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    // Units at even positions feed h1 and those at odd positions h2, both wrapping at 32 bits. For
    // "a", h1 becomes 177573 ^ 97 = 177604, h2 stays 5381, and the result is 372029373, so GetKey
    // gives "372029373a".
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t ZrPlayerPrefs::LongHash(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    // A value from 0 to 2147483647 hashes to itself, so 5 is stored as "5$5"; for -1 the two
    // halves cancel, giving "0$-1".
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

std::string ZrPlayerPrefs::GetKey(std::string_view key) { return std::to_string(StringHash(key)).append(key); }

std::string ZrPlayerPrefs::GetValue(int32_t value) {
    const std::string text = std::to_string(value);
    return text + "$" + text;
}

std::string ZrPlayerPrefs::GetLongValue(int64_t value) {
    return std::to_string(LongHash(value)) + "$" + std::to_string(value);
}

void ZrPlayerPrefs::SetInt(std::string_view key, int32_t value) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetString(GetKey(key), GetValue(value));
    store.Flush();
}

int32_t ZrPlayerPrefs::GetInt(std::string_view key) { return GetActualValue(key); }

int32_t ZrPlayerPrefs::GetActualValue(std::string_view key) {
    // An absent key yields empty text, which has no "$" and decodes to 0, so it cannot be told
    // from a stored 0.
    return DecodeInt(PreferenceStore::Current().GetString(GetKey(key)));
}

void ZrPlayerPrefs::SetLong(std::string_view key, int64_t value) {
    PreferenceStore& store = PreferenceStore::Current();
    // Uses the same stored key as SetInt, so the later write replaces the earlier; GetInt then
    // reads a number outside 32 bits as 0.
    store.SetString(GetKey(key), GetLongValue(value));
    store.Flush();
}

int64_t ZrPlayerPrefs::GetLong(std::string_view key) { return GetActualLongValue(key); }

int64_t ZrPlayerPrefs::GetActualLongValue(std::string_view key) {
    return DecodeLong(PreferenceStore::Current().GetString(GetKey(key)));
}

void ZrPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore& store = PreferenceStore::Current();
    // The key goes in without the hash prefix, so a string and a number saved under the same name
    // are separate entries.
    store.SetString(key, value);
    store.Flush();
}

std::string ZrPlayerPrefs::GetString(std::string_view key) { return PreferenceStore::Current().GetString(key); }

void ZrPlayerPrefs::Reset() {
    PreferenceStore& store = PreferenceStore::Current();
    store.DeleteAll();
    store.Flush();
}

int32_t ZrPlayerPrefs::DecodeInt(std::string_view stored) { return ParseDecimal<int32_t>(stored); }

int64_t ZrPlayerPrefs::DecodeLong(std::string_view stored) { return ParseDecimal<int64_t>(stored); }

}  // namespace wk
