#include "app/LaunchOptions.h"

#include <charconv>
#include <cstring>
#include <ostream>
#include <string_view>

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(std::string(text), &used));
            return used == text.size() && out >= 0;
        } catch (...) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && ptr == text.data() + text.size();
    }
}

}  // namespace

void LaunchOptions::PrintUsage(std::ostream& out) {
    out << "usage: wildkin [--data-dir DIR] [--headless] [--seconds N] [--seed N] [--skin NAME] [--autoplay]\n"
           "               [--arena N] [--screenshot FILE.png] [--fps] [--quality 0|1|2]\n"
           "               [--bench-frames N [--empty]]\n"
           "       wildkin prefs [--data-dir DIR] COMMAND   (wildkin prefs --help for the commands)\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, char** argv, std::ostream& err) {
    LaunchOptions o;
    auto fail = [&](std::string_view why) -> std::optional<LaunchOptions> {
        err << "wildkin: " << why << "\n";
        PrintUsage(err);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return !v.empty();
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--empty") {
            o.benchEmpty = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--seconds") {
            if (!value(v) || !ParseNumber(v, o.seconds)) return fail("--seconds needs a number of seconds");
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
        } else if (a == "--skin") {
            if (!value(v)) return fail("--skin needs a skin name");
            o.skin = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--quality") {
            if (!value(v) || !ParseNumber(v, o.quality) || o.quality < 0 || o.quality > 2)
                return fail("--quality takes 0 (high), 1 (medium) or 2 (low)");
        } else if (a == "--arena") {
            if (!value(v) || !ParseNumber(v, o.arenaLevel) || o.arenaLevel < 1 || o.arenaLevel > 12)
                return fail("--arena takes a level from 1 to 12");
        } else if (a == "--bench-frames") {
            if (!value(v) || !ParseNumber(v, o.benchFrames) || o.benchFrames <= 0)
                return fail("--bench-frames needs a positive number of frames");
        } else if (a == "--help" || a == "-h") {
            PrintUsage(err);
            return std::nullopt;
        } else {
            return fail("unknown argument '" + std::string(a) + "'");
        }
    }
    return o;
}
