/*
 * Reads and writes the window's size and fullscreen flag as "key value" lines. Load gathers values
 * into a scratch object and hands it over only if the whole file passes, so a caller gets the
 * file's state or plain defaults, not a mixture. Save replaces the old file by renaming a finished
 * one over it.
 */
#include "engine/render/WindowPlacement.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace wk {

WindowPlacement WindowPlacement::Load(const std::filesystem::path& file) {
    WindowPlacement p;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return p;
    std::ifstream in(file);
    std::string key;
    long long value = 0;
    WindowPlacement read;
    int seen = 0;
    // Order is free, a repeated key's last value wins, and unknown keys with a whole number are
    // ignored. A non-number stops the loop before the end of the file.
    while (in >> key >> value) {
        if (key == "width") {
            read.width = static_cast<int>(value);
            seen |= 1;
        } else if (key == "height") {
            read.height = static_cast<int>(value);
            seen |= 2;
        } else if (key == "fullscreen") {
            read.fullscreen = value != 0;
        }
    }
    const bool sizeOk =
        read.width >= kMinSize && read.width <= kMaxSize && read.height >= kMinSize && read.height <= kMaxSize;
    // Both size bits must be set: "width 1600" alone leaves seen at 1 and is refused. A missing
    // fullscreen line is accepted.
    if (!in.eof() || (seen & 3) != 3 || !sizeOk) {
        Log::Warning(Str() << file.string() << ": not a window size (width, height, fullscreen); the window opens at "
                           << p.width << "x" << p.height);
        return p;
    }
    return read;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    std::error_code ec;
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "width " << width << "\nheight " << height << "\nfullscreen " << (fullscreen ? 1 : 0) << "\n";
        if (!out) {
            Log::Warning(Str() << "cannot write " << tmp.string() << "; the window size is not remembered");
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::Warning(Str() << "cannot write " << file.string() << " (" << ec.message()
                           << "); the window size is not remembered");
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace wk
