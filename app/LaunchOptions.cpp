/*
 * Turns the words of the command line into a LaunchOptions value, or into a refusal with a reason.
 * Parse starts from the struct's defaults and walks the words once, left to right, and an option
 * that needs a value consumes the next word as well. Numbers go through the strict wk parsers and
 * clicks through ClickScript. The first bad word ends the walk with a message, the usage and an
 * empty result, so a caller never receives half-filled options. Options are checked one at a time,
 * not against each other.
 */
#include "app/LaunchOptions.h"

#include "app/ClickScript.h"
#include "app/NumberArgument.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

namespace {

// Ten days of game time: far beyond any soak run; a larger number is a typo.
constexpr double kMaxSeconds = 10 * 24 * 3600;
// Small enough for an int, so the cast to benchFrames loses nothing. The refusal text for
// --bench-frames spells the limit out, so change both together, as with kMaxSeconds and its
// 864000.
constexpr int64_t kMaxBenchFrames = 1000000;

}  // namespace

void LaunchOptions::PrintUsage(std::ostream& out) {
    out << "usage: wildkin [--data-dir DIR] [--headless] [--seconds N] [--seed N] [--skin NAME] [--autoplay]\n"
           "               [--arena N] [--screenshot FILE.png] [--fps] [--quality 0|1|2] [--no-smooth-edges]\n"
           "               [--bench-frames N [--empty]]\n"
           "               [--visit cave|lava|lake|fly]  (with --autoplay: go there after the opening)\n"
           "               [--click WIDGET@SECONDS | --click key:NAME@SECONDS ...]\n"
           "               [--die-at N]  (the animal takes a fatal bite at game second N: the real death and game-over panel)\n"
           "       wildkin prefs [--data-dir DIR] COMMAND   (wildkin prefs --help for the commands)\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, char** argv, std::ostream& err) {
    LaunchOptions o;
    // Returns the empty result itself, so a branch can report and leave in one statement.
    auto fail = [&](std::string_view why) -> std::optional<LaunchOptions> {
        err << "wildkin: " << why << "\n";
        PrintUsage(err);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves `i` onto the value, so the loop's own ++i then steps past it. The next word is
        // taken whatever it looks like: `--skin --fps` gives a skin named "--fps". An empty word
        // counts as missing.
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
        } else if (a == "--smooth-edges") {
            o.smoothEdges = true;
        } else if (a == "--no-smooth-edges") {
            o.smoothEdges = false;
        } else if (a == "--empty") {
            o.benchEmpty = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a.starts_with("--data-dir=")) {
            // The "=" form, as the prefs tool takes it.
            o.dataDir = a.substr(std::string_view("--data-dir=").size());
            // An empty dataDir stands for the user's own data folder, so `--data-dir=` must be
            // refused or it would quietly select that one.
            if (o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--seconds") {
            // The parser's range includes 0, so the check below has to turn 0 away separately.
            const auto seconds = value(v) ? wk::ParseDecimalArgument(v, 0.0, kMaxSeconds) : std::nullopt;
            if (!seconds || *seconds <= 0.0)
                return fail("--seconds takes game seconds, more than 0 and at most 864000");
            o.seconds = *seconds;
        } else if (a == "--seed") {
            const auto seed = value(v) ? wk::ParseUnsignedArgument(v, UINT64_MAX) : std::nullopt;
            if (!seed) return fail("--seed takes a whole number from 0 to 18446744073709551615");
            o.seed = *seed;
        } else if (a == "--skin") {
            if (!value(v)) return fail("--skin needs a skin name");
            o.skin = v;
        } else if (a == "--visit") {
            if (!value(v) || (v != "cave" && v != "lava" && v != "lake" && v != "fly"))
                return fail("--visit takes cave, lava, lake or fly");
            o.visit = v;
        } else if (a == "--die-at") {
            const auto at = value(v) ? wk::ParseDecimalArgument(v, 0.0, kMaxSeconds) : std::nullopt;
            if (!at || *at <= 0.0) return fail("--die-at takes game seconds, more than 0 and at most 864000");
            o.dieAt = *at;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--quality") {
            // The range 0 to 2 makes the narrowing cast lossless and keeps -1, the "use the stored
            // one" default, out of reach of the command line.
            const auto quality = value(v) ? wk::ParseSignedArgument(v, 0, 2) : std::nullopt;
            if (!quality) return fail("--quality takes 0 (high), 1 (medium) or 2 (low)");
            o.quality = static_cast<int>(*quality);
        } else if (a == "--arena") {
            const auto level = value(v) ? wk::ParseSignedArgument(v, 1, 12) : std::nullopt;
            if (!level) return fail("--arena takes a level from 1 to 12");
            o.arenaLevel = static_cast<int>(*level);
        } else if (a == "--bench-frames") {
            const auto frames = value(v) ? wk::ParseSignedArgument(v, 1, kMaxBenchFrames) : std::nullopt;
            if (!frames) return fail("--bench-frames takes a number of frames from 1 to 1000000");
            o.benchFrames = static_cast<int>(*frames);
        } else if (a == "--click") {
            // `step` only proves that the text parses; the raw text is what gets stored, one entry
            // per --click, whereas other repeated options keep the last value.
            wk::ClickStep step;
            if (!value(v) || !wk::ClickScript::ParseStep(v, step))
                return fail("--click needs WIDGET@SECONDS or key:NAME@SECONDS, the seconds from 0 to 864000");
            o.clicks.emplace_back(v);
        } else if (a == "--help" || a == "-h") {
            // Asked for, so not an error: the caller prints the usage where it was asked.
            o.help = true;
            // Words after --help are not looked at, but a bad word before it has already failed.
            return o;
        } else {
            return fail("unknown argument '" + std::string(a) + "'");
        }
    }
    return o;
}
