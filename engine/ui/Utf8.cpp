// Utf8: a strict decoder (overlong forms, surrogates and values past U+10FFFF are
// malformed) so that what a field stores always re-encodes to the same bytes.
#include "engine/ui/Utf8.h"

namespace wk {
namespace {

// Decodes one code point at text[i]; returns its byte length, or 0 when malformed.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& out) {
    // The unsigned cast matters: as a signed char, byte 0xE4 would be negative and pass for ASCII
    // in the next test.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        // Continuation bytes (0x80 to 0xBF) and the bytes from 0xF8 up cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length, so a longer form than needed fails: C0 AF decodes to 0x2F, below the 0x80
    // required of two bytes.
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t n = DecodeOne(text, i, cp);
        if (n == 0) {
            // Only one byte is skipped, so a good character right after a broken lead byte
            // survives: E4 41 yields just 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Checks neither surrogates nor the upper limit, so callers must pass a valid code point.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = DecodeOne(text, i, cp);
        // Steps exactly as Decode does, so the count equals Decode(text).size() without building
        // the vector.
        i += len == 0 ? 1 : len;
        if (len) ++n;
    }
    return n;
}

bool Utf8::IsControlOrInvalid(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
}

std::string Utf8::DropLast(std::string_view text) {
    // Going through Decode means malformed bytes vanish too, not just the last character.
    std::vector<char32_t> cps = Decode(text);
    if (!cps.empty()) cps.pop_back();
    return Encode(cps);
}

}  // namespace wk
