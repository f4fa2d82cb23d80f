// App: the windowed run — opens the Window, adds the GL renderer and the ImGui pass (and
// input and UI systems when the game has not), then steps the engine once per displayed
// frame with the frame's real duration (the engine does the fixed steps). It also carries
// the command-line tools of the windowed build:
//
//   --screenshot FILE.png --seconds N   run N game seconds at a fixed 1/30 s step, write
//                                       the last frame as PNG, exit (0, or 1 on failure)
//   --fps                               frame-time overlay
//   --quality 0|1|2                     quality for this run only (0 high, 1 medium, 2 low)
// A player's window remembers its size and fullscreen state (WindowPlacement); F11 toggles
// fullscreen and F12 saves a screenshot into "screenshots" beside the save.
//
//   --bench-frames N [--empty]          without vsync, N frames of the drawn scene and N
//                                       empty ones (clear and present only: the floor of the
//                                       GL driver) in alternating blocks, then print the
//                                       median and 95th-percentile frame times in ms, the
//                                       drawn frame's draws and triangles, and the ratio of
//                                       the medians; --empty measures the empty frame only
//
// Exit codes: 0 done, 1 failed (screenshot not written), 2 no display or bad arguments.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FrameBench.h"

namespace wk {

class Engine;
class Window;

struct AppOptions {
    std::string screenshot;  // empty: no screenshot
    float seconds = 3.0f;
    bool fps = false;
    int quality = -1;  // -1: keep the game's
    int benchFrames = 0;
    bool benchEmpty = false;
    // Counting starts once this says the scene to measure is on screen (unset: at once).
    std::function<bool()> benchReady;
    int width = 1280;
    int height = 720;
    std::vector<std::string> rest;  // arguments that are not the window's, in order

    // Takes the window's options out of argv; std::nullopt (after a message on `err`)
    // when one of them has a bad value.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::ostream& err);
};

class App {
public:
    explicit App(AppOptions options);

    // Runs until the window closes, the game asks to quit, or a tool finishes. `buildScene`
    // runs once the window, renderer and systems exist. Returns the exit code.
    int Run(Engine& engine, const std::function<void(Engine&)>& buildScene = {});

    // The game's quit request (the platform seam calls it); the loop ends after this frame.
    static void RequestQuit();
    static bool quitRequested();

    // Fixes the quality level for this run (0 high, 1 medium, 2 low, as the game stores it).
    static void ApplyQuality(int level);

    // The world's frame times of the last --bench-frames run (the empty frame's with --empty).
    const FrameTimes& lastBench() const { return bench_; }

private:
    // F12: the frame as PNG into "screenshots" beside the save, with one line saying where.
    static void SaveScreenshot(Window& window);

    AppOptions options_;
    FrameTimes bench_;
};

}  // namespace wk
