// WindowPlacement: the window's size and fullscreen state, remembered between launches in
// a small text file beside the save ("window.txt" in the data folder):
//
//   width 1600
//   height 900
//   fullscreen 0
//
// A missing file gives the defaults; a damaged one gives them too, with one log line.
#pragma once

#include <filesystem>

namespace wk {

struct WindowPlacement {
    static constexpr const char* kFileName = "window.txt";
    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    static WindowPlacement Load(const std::filesystem::path& file);
    // Writes through a temporary file, so a crash never leaves half a file. False on failure
    // (logged).
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace wk
