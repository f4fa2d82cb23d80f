// Utf8: the few UTF-8 operations the widgets need. Texts are UTF-8 everywhere (most of
// the game's are Chinese), so lengths and limits count code points, never bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

class Utf8 {
public:
    // Code points of `text`; malformed bytes are skipped.
    static std::vector<char32_t> Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    // Number of well-formed code points.
    static std::size_t Length(std::string_view text);
    // A control character (C0, DEL, C1) or a value that is not a character at all.
    static bool IsControlOrInvalid(char32_t codePoint);
    // `text` without its last code point (empty stays empty).
    static std::string DropLast(std::string_view text);
};

}  // namespace wk
