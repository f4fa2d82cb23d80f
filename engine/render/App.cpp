// App: the windowed main loop and its command-line tools.
#include "engine/render/App.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <cmath>
#include <iostream>
#include <optional>

#include "engine/core/CpuTime.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/KeyMap.h"
#include "engine/render/WindowPlacement.h"
#include "engine/render/PngWriter.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

// Parses the command line, then runs the game in a window until it is closed, a quit is requested,
// or a screenshot or benchmark is done. Run opens the window, adds the systems, lets the caller
// build the scene and enters a loop that takes input, steps the engine and presents. RequestQuit
// only sets this flag, which the loop reads once per turn, so the current frame still finishes.
std::atomic<bool> gQuit{false};

// Frames the benchmark waits for its scene before it measures whatever is on screen.
constexpr int kBenchMaxWait = 6000;

const char* QualityName(int level) {
    switch (level) {
        case 0: return "high";
        case 1: return "medium";
        case 2: return "low";
    }
    // With no override in force the level is -1, and the report then reads "the saved quality".
    return "the saved";
}

// The benchmark's measure decides which sections appear: world times, empty times, and the ratio
// and processor split only when both were taken. The draw counts describe a single world frame,
// not an average.
void PrintBench(const FrameBench& b, const GlRenderer::Stats& world, int width, int height) {
    const int level = GraphicsQuality::levelOverride;
    std::cout << "bench " << width << "x" << height << ", " << QualityName(level) << " quality, " << b.frames()
              << " frames each\n";
    if (b.measure() != FrameBench::Measure::EmptyOnly) {
        const FrameTimes w = b.world();
        std::cout << "frames " << b.frames() << ": median " << w.medianMs << " ms, p95 " << w.p95Ms
                  << " ms; world frame " << world.drawCalls << " draws, " << world.triangles << " triangles, "
                  << world.drawn << " drawn, " << world.culled << " culled, " << world.batched << " batched, "
                  << world.instanced << " instanced\n";
    }
    if (b.measure() != FrameBench::Measure::WorldOnly) {
        const FrameTimes e = b.empty();
        std::cout << "frames " << b.frames() << " (empty): median " << e.medianMs << " ms, p95 " << e.p95Ms << " ms\n";
    }
    if (b.measure() == FrameBench::Measure::Both) {
        std::cout.setf(std::ios::fixed);
        std::cout.precision(2);
        std::cout << "ratio " << b.ratio() << " (world median over empty median): " << world.drawCalls << " draws, "
                  << world.triangles << " triangles\n";
        // Which side bounds the frame: the game's thread (updates, draw submission) or the
        // driver's (a software rasterizer filling pixels).
        const FrameCpu wc = b.worldCpu(), ec = b.emptyCpu();
        std::cout << "cpu per frame: world " << wc.gameMs << " ms game thread, " << wc.driverMs
                  << " ms driver threads; empty " << ec.gameMs << " ms game thread, " << ec.driverMs
                  << " ms driver threads\n";
        // The stream is shared by the whole program, so the default notation and precision of 6
        // are put back.
        std::cout.unsetf(std::ios::fixed);
        std::cout.precision(6);
    }
}

// Succeeds only if the whole text is a number: "12x" fails although from_chars reads the 12. Since
// out may already hold that 12, callers must not use it after a false result.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Arguments that match no option are collected in rest and cause no error. When an option is
// repeated, the last value wins.
std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::ostream& err) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and advances i, so the loop does not see it again as an option.
        // Whatever follows is taken as the value, even if it starts with dashes.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                err << "wildkin: " << a << " needs " << what << "\n";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--screenshot") {
            auto v = value("a file name (FILE.png)");
            if (!v || v->empty()) return std::nullopt;
            o.screenshot = std::string(*v);
        } else if (a == "--seconds") {
            auto v = value("a number of game seconds");
            // Written as !(x >= 0) so that NaN, which from_chars accepts as "nan", is refused
            // along with negative numbers. An empty v means value() has already printed its
            // message.
            if (!v || !ParseNumber(*v, o.seconds) || !(o.seconds >= 0.0f)) {
                if (v) err << "wildkin: --seconds needs a number of game seconds, not \"" << *v << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--quality") {
            auto v = value("0, 1 or 2");
            if (!v || !ParseNumber(*v, o.quality) || o.quality < 0 || o.quality > 2) {
                if (v) err << "wildkin: --quality takes 0, 1 or 2, not \"" << *v << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--bench-frames") {
            auto v = value("a frame count");
            if (!v || !ParseNumber(*v, o.benchFrames) || o.benchFrames <= 0) {
                if (v) err << "wildkin: --bench-frames needs a positive frame count, not \"" << *v << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--empty") {
            o.benchEmpty = true;
        } else {
            o.rest.emplace_back(a);
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.benchEmpty && o.benchFrames == 0) {
        err << "wildkin: --empty goes with --bench-frames N\n";
        return std::nullopt;
    }
    return o;
}

App::App(AppOptions options) : options_(std::move(options)) {}

void App::RequestQuit() { gQuit = true; }
bool App::quitRequested() { return gQuit; }

void App::SaveScreenshot(Window& window) {
    namespace fs = std::filesystem;
    const fs::path folder =
        (DataFolder::Current().empty() ? fs::current_path() : DataFolder::Current()) / "screenshots";
    // The error_code overloads keep file system failures from throwing. If the folder cannot be
    // made, the write below fails and the message reports it.
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path file = folder / (std::string("wildkin-") + stamp + ".png");
    // The stamp is only exact to the second, so a second picture within that second gets "-2", the
    // next "-3", and an earlier file is not overwritten.
    for (int n = 2; fs::exists(file, ec); ++n)
        file = folder / (std::string("wildkin-") + stamp + "-" + std::to_string(n) + ".png");
    std::vector<std::uint8_t> rgb;
    if (window.ReadPixels(rgb) && PngWriter::WriteRgb(file.string(), window.width(), window.height(), rgb))
        std::cout << "wildkin: screenshot saved to " << file.string() << std::endl;
    else
        std::cout << "wildkin: the screenshot could not be written to " << folder.string() << std::endl;
}

void App::ApplyQuality(int level) { GraphicsQuality::levelOverride = std::clamp(level, 0, 2); }

// Returns 0 after a normal end or a finished benchmark, 1 if the requested screenshot could not be
// written, and 2 if the window did not open.
int App::Run(Engine& engine, const std::function<void(Engine&)>& buildScene) {
    Window window;
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    // Vsync is off for benchmarks, since waiting for the display would hide the real frame time.
    wo.vsync = options_.benchFrames == 0;
    // A player's window opens as it was left; the tools (screenshots, benchmarks) keep the
    // size they were asked for.
    const bool tool = !options_.screenshot.empty() || options_.benchFrames > 0;
    const std::filesystem::path placementFile =
        DataFolder::Current().empty() ? std::filesystem::path{} : DataFolder::Current() / WindowPlacement::kFileName;
    if (!tool && !placementFile.empty()) {
        const WindowPlacement placed = WindowPlacement::Load(placementFile);
        wo.width = placed.width;
        wo.height = placed.height;
        wo.fullscreen = placed.fullscreen;
    }
    if (!window.Open(wo)) return 2;
    // Saves the placement in its destructor, so every return below is covered. It is declared
    // after window and therefore destroyed before it, while the sizes can still be read. An empty
    // path, as the tools pass, saves nothing.
    struct RememberPlacement {
        Window& window;
        std::filesystem::path file;
        ~RememberPlacement() {
            if (file.empty()) return;
            WindowPlacement p;
            // The windowed size is stored even in fullscreen, so leaving fullscreen in a later run
            // has a proper size to return to.
            p.width = std::clamp(window.windowedWidth(), WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
            p.height = std::clamp(window.windowedHeight(), WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
            p.fullscreen = window.isFullscreen();
            p.Save(file);
        }
    } remember{window, tool ? std::filesystem::path{} : placementFile};

    if (!engine.GetSystem<InputSystem>()) engine.AddSystem(std::make_unique<InputSystem>());
    if (!engine.GetSystem<UISystem>()) engine.AddSystem(std::make_unique<UISystem>());
    GlRenderer* renderer = engine.AddSystem(std::make_unique<GlRenderer>());
    ImGuiLayer* overlay = engine.AddSystem(std::make_unique<ImGuiLayer>());
    overlay->showFrameTime = options_.fps;
    renderer->emptyFrames = options_.benchFrames > 0 && options_.benchEmpty;

    auto resize = [&] {
        const int w = window.width(), h = window.height();
        Camera::SetScreenSize(w, h);
        if (auto* ui = engine.GetSystem<UISystem>()) ui->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        renderer->SetViewport(w, h);
        overlay->SetViewport(w, h);
    };
    // Runs before buildScene so that the scene is built with the real screen size already set.
    resize();
    if (buildScene) buildScene(engine);
    // Applied after the scene is built, so a level given on the command line replaces one set
    // while building.
    if (options_.quality >= 0) ApplyQuality(options_.quality);
    struct ClearOverride {
        ~ClearOverride() { GraphicsQuality::levelOverride = -1; }
    } clearOverride;  // the override is for this run only

    using Clock = std::chrono::steady_clock;
    const bool screenshot = !options_.screenshot.empty();
    const float fixedStep = 1.0f / 30.0f;
    double gameSeconds = 0.0;
    std::optional<FrameBench> bench;
    // Without --empty the bench measures both world and empty frames, which the ratio needs.
    if (options_.benchFrames > 0)
        bench.emplace(options_.benchFrames,
                      options_.benchEmpty ? FrameBench::Measure::EmptyOnly : FrameBench::Measure::Both);
    bool benchCounting = false;
    int benchWaited = 0;
    GlRenderer::Stats worldStats;
    auto last = Clock::now();
    // A request left over from an earlier run must not end this one; requests count from here on.
    gQuit = false;
    Ref<Joystick> joystick;
    for (;;) {
        if (!window.PumpEvents() || gQuit) break;
        // Repeated each turn because the window may have changed size while events were pumped.
        resize();
        // Movement keys drive the on-screen stick, so the game sees one source of movement.
        // The stick is looked up once and kept while it lives (a scene load makes a new one).
        if (!joystick) joystick = engine.FindObjectOfType<Joystick>();
        if (Joystick* stick = joystick.get()) {
            // The gamepad's stick steers when it is deflected, the keys otherwise.
            Vec2 axes = window.gamepadStick();
            if (axes == Vec2{0.0f}) axes = KeyMap::MoveAxes([](Key k) { return Input::GetKey(k); });
            // Skipped when nothing changed, so the stick is only told about new values.
            if (stick->keyboardAxes() != axes) stick->SetKeyboardAxes(axes);
        }
        const auto now = Clock::now();
        // Processor time is read only for the benchmark (the thread's clock is a system call).
        const double threadCpu0 = bench ? CpuTime::ThreadMs() : 0.0, processCpu0 = bench ? CpuTime::ProcessMs() : 0.0;
        const double realDt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Off the play screen the stick also walks the menus (the navigator stands aside
        // while the steering stick is live).
        if (auto* ui = engine.GetSystem<UISystem>())
            ui->padNavigator().Stick(window.gamepadStick(), static_cast<float>(std::min(realDt, 0.1)));
        // Screenshots and benchmarks step by fixed frames, so a run shows (and times) the same scene.
        const float dt =
            screenshot || options_.benchFrames > 0 ? fixedStep : static_cast<float>(std::clamp(realDt, 0.0, 0.1));
        engine.Step(dt);
        gameSeconds += dt;
        // The small tolerance absorbs rounding in the summed steps. With seconds = 1 the picture
        // is taken after 30 steps of 1/30, and with 0 after the first.
        if (screenshot && gameSeconds + 1e-6 >= options_.seconds) {
            std::vector<std::uint8_t> rgb;
            // Pixels are read before Present, because the back buffer's content is undefined after
            // a swap.
            const bool ok = window.ReadPixels(rgb) &&
                            PngWriter::WriteRgb(options_.screenshot, window.width(), window.height(), rgb);
            return ok ? 0 : 1;
        }
        if (window.TakeScreenshotRequest()) SaveScreenshot(window);
        renderer->PrepareWorld();
        window.Present();
        // Covers everything from the clock reading above through Present, but not the event pump
        // or the resize.
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
        overlay->AddFrameTime(static_cast<float>(frameMs));
        if (bench) {
            // With no benchReady, counting starts at once; otherwise benchWaited grows only on
            // frames where the scene is not ready. The frame that switches counting on is not
            // recorded itself, so measuring begins with the next one.
            if (!benchCounting && (!options_.benchReady || options_.benchReady() || ++benchWaited > kBenchMaxWait)) {
                if (benchWaited > kBenchMaxWait)
                    std::cout << "wildkin: the scene to measure did not come up; measuring what is shown\n";
                benchCounting = true;
            } else if (benchCounting) {
                // Empty frames are passed over, so the counts of the latest world frame survive
                // for the report.
                if (!renderer->emptyFrames) worldStats = renderer->stats();
                const double threadCpu = CpuTime::ThreadMs() - threadCpu0;
                // Whatever the process used beyond this thread is booked to the driver: 12 ms in
                // total with 5 ms here leaves 7 ms.
                bench->Record(frameMs, {threadCpu, CpuTime::ProcessMs() - processCpu0 - threadCpu});
                if (bench->done()) {
                    PrintBench(*bench, worldStats, window.width(), window.height());
                    // When both kinds were measured, the world times are the ones kept as the
                    // result.
                    bench_ = bench->measure() == FrameBench::Measure::EmptyOnly ? bench->empty() : bench->world();
                    return 0;
                }
            }
            // Set after recording, so the frame just measured is still filed under the kind it was
            // drawn as.
            renderer->emptyFrames = bench->nextFrameEmpty();
        }
    }
    return 0;
}

}  // namespace wk
