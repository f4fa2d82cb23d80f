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

std::atomic<bool> gQuit{false};

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::ostream& err) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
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
    if (o.benchEmpty && o.benchFrames == 0) {
        err << "wildkin: --empty goes with --bench-frames N\n";
        return std::nullopt;
    }
    return o;
}

FrameTimes FrameTimes::Of(std::vector<double> s) {
    FrameTimes f;
    if (s.empty()) return f;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    f.medianMs = n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    f.p95Ms = s[std::clamp<std::size_t>(rank, 1, n) - 1];
    return f;
}

App::App(AppOptions options) : options_(std::move(options)) {}

void App::RequestQuit() { gQuit = true; }
bool App::quitRequested() { return gQuit; }

void App::SaveScreenshot(Window& window) {
    namespace fs = std::filesystem;
    const fs::path folder = (DataFolder::Current().empty() ? fs::current_path() : DataFolder::Current()) / "screenshots";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path file = folder / (std::string("wildkin-") + stamp + ".png");
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / (std::string("wildkin-") + stamp + "-" + std::to_string(n) + ".png");
    std::vector<std::uint8_t> rgb;
    if (window.ReadPixels(rgb) && PngWriter::WriteRgb(file.string(), window.width(), window.height(), rgb))
        std::cout << "wildkin: screenshot saved to " << file.string() << std::endl;
    else
        std::cout << "wildkin: the screenshot could not be written to " << folder.string() << std::endl;
}

void App::ApplyQuality(int level) { GraphicsQuality::levelOverride = std::clamp(level, 0, 2); }

int App::Run(Engine& engine, const std::function<void(Engine&)>& buildScene) {
    Window window;
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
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
    struct RememberPlacement {
        Window& window;
        std::filesystem::path file;
        ~RememberPlacement() {
            if (file.empty()) return;
            WindowPlacement p;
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
    renderer->emptyFrames = options_.benchEmpty;

    auto resize = [&] {
        const int w = window.width(), h = window.height();
        Camera::SetScreenSize(w, h);
        if (auto* ui = engine.GetSystem<UISystem>()) ui->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        renderer->SetViewport(w, h);
        overlay->SetViewport(w, h);
    };
    resize();
    if (buildScene) buildScene(engine);
    if (options_.quality >= 0) ApplyQuality(options_.quality);
    struct ClearOverride {
        ~ClearOverride() { GraphicsQuality::levelOverride = -1; }
    } clearOverride;  // the override is for this run only

    using Clock = std::chrono::steady_clock;
    const bool screenshot = !options_.screenshot.empty();
    const float fixedStep = 1.0f / 30.0f;
    double gameSeconds = 0.0;
    std::vector<double> samples;
    auto last = Clock::now();
    gQuit = false;
    Ref<Joystick> joystick;
    for (;;) {
        if (!window.PumpEvents() || gQuit) break;
        resize();
        // Movement keys drive the on-screen stick, so the game sees one source of movement.
        // The stick is looked up once and kept while it lives (a scene load makes a new one).
        if (!joystick) joystick = engine.FindObjectOfType<Joystick>();
        if (Joystick* stick = joystick.get()) {
            // The gamepad's stick steers when it is deflected, the keys otherwise.
            Vec2 axes = window.gamepadStick();
            if (axes == Vec2{0.0f}) axes = KeyMap::MoveAxes([](Key k) { return Input::GetKey(k); });
            if (stick->keyboardAxes() != axes) stick->SetKeyboardAxes(axes);
        }
        const auto now = Clock::now();
        const double realDt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Off the play screen the stick also walks the menus (the navigator stands aside
        // while the steering stick is live).
        if (auto* ui = engine.GetSystem<UISystem>())
            ui->padNavigator().Stick(window.gamepadStick(), static_cast<float>(std::min(realDt, 0.1)));
        // Screenshots and benchmarks step by fixed frames, so a run shows (and times) the same scene.
        const float dt = screenshot || options_.benchFrames > 0 ? fixedStep : static_cast<float>(std::clamp(realDt, 0.0, 0.1));
        engine.Step(dt);
        gameSeconds += dt;
        if (screenshot && gameSeconds + 1e-6 >= options_.seconds) {
            std::vector<std::uint8_t> rgb;
            const bool ok = window.ReadPixels(rgb) && PngWriter::WriteRgb(options_.screenshot, window.width(), window.height(), rgb);
            return ok ? 0 : 1;
        }
        if (window.TakeScreenshotRequest()) SaveScreenshot(window);
        window.Present();
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
        overlay->AddFrameTime(static_cast<float>(frameMs));
        if (options_.benchFrames > 0) {
            samples.push_back(frameMs);
            if (static_cast<int>(samples.size()) >= options_.benchFrames + 10) {
                samples.erase(samples.begin(), samples.begin() + 10);  // the first frames upload meshes and build the font
                bench_ = FrameTimes::Of(samples);
                std::cout << "frames " << options_.benchFrames << (options_.benchEmpty ? " (empty)" : "") << ": median "
                          << bench_.medianMs << " ms, p95 " << bench_.p95Ms << " ms; last frame " << renderer->stats().drawCalls
                          << " draws, " << renderer->stats().triangles << " triangles, " << renderer->stats().drawn << " drawn, "
                          << renderer->stats().culled << " culled, " << renderer->stats().batched << " batched, "
                          << renderer->stats().instanced << " instanced\n";
                return 0;
            }
        }
    }
    return 0;
}

}  // namespace wk
