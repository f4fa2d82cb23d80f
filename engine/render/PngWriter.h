// PngWriter: writes 8-bit RGB pixels (rows top to bottom) as a PNG file with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wk {

class PngWriter {
public:
    // False (and a log line saying why) when the file cannot be written.
    static bool WriteRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
    // Reads back an 8-bit RGB or RGBA PNG (as RGB), for checks; false when unreadable.
    static bool ReadRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);
};

}  // namespace wk
