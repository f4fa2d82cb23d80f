// LaunchOptions: the command line of `wildkin` (everything but the `prefs` tool).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool help = false;       // --help or -h: print the usage and run nothing
    std::string dataDir;     // --data-dir DIR or --data-dir=DIR (empty: the user's data folder)
    bool headless = false;   // --headless: no window, fixed 60 Hz frames
    double seconds = 0.0;    // --seconds N: game seconds to run (0: until closed)
    std::uint64_t seed = 1;  // --seed N
    std::string skin;        // --skin NAME
    bool autoplay = false;   // --autoplay: the autopilot plays
    int arenaLevel = 0;      // --arena N: play arena level N (1..12) instead of the open world
    std::string screenshot;  // --screenshot FILE.png
    std::string visit;  // --visit PLACE: with --autoplay, after the opening stand at the cave, lava or lake, or fly
    bool fps = false;   // --fps: frame-time overlay
    int quality = -1;   // --quality 0|1|2 (-1: the stored one)
    bool smoothEdges = true;          // edge smoothing at high quality; --no-smooth-edges turns it off
    int benchFrames = 0;              // --bench-frames N
    bool benchEmpty = false;          // --empty: clear and present only
    double dieAt = 0.0;               // --die-at N: the animal takes a fatal bite at game second N (0: never)
    std::vector<std::string> clicks;  // --click NAME@SECONDS or key:NAME@SECONDS (repeatable)

    // Parses argv[1..]; on a bad argument writes why and the usage to `err`, returns nothing.
    // With --help it stops there and returns options with `help` set.
    static std::optional<LaunchOptions> Parse(int argc, char** argv, std::ostream& err);
    static void PrintUsage(std::ostream& out);
};
