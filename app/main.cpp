// wildkin: the game's executable. `wildkin prefs ...` is the save inspection tool; every
// other command line opens the save first (taking the launch backup), then runs the game
// in a window or headless.
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/autopilot/ArenaPilot.h"
#include "app/autopilot/AutopilotSystem.h"
#include "app/ClickScript.h"
#include "app/DeathScript.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/PrefsTool.h"
#include "engine/core/QualitySettings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameContent.h"
#include "game/session/GameController.h"
#include "game/session/ApplicationQuit.h"
#include "game/session/BootScene.h"

#ifdef WK_HAVE_RENDER
#include "engine/render/App.h"
#endif

namespace {

// The --click steps as a system, or nothing when there are none (they were checked by
// the option parser; one that still does not parse is skipped with a line).
std::unique_ptr<wk::ClickScript> MakeClickScript(const LaunchOptions& options) {
    if (options.clicks.empty()) return nullptr;
    std::vector<wk::ClickStep> steps;
    for (const std::string& c : options.clicks) {
        wk::ClickStep step;
        if (wk::ClickScript::ParseStep(c, step))
            steps.push_back(step);
        else
            std::cerr << "wildkin: --click " << c << " is not WIDGET@SECONDS; skipped\n";
    }
    return std::make_unique<wk::ClickScript>(std::move(steps));
}

int RunWindowed(const LaunchOptions& options) {
#ifdef WK_HAVE_RENDER
    wk::AppOptions app;
    app.screenshot = options.screenshot;
    if (options.seconds > 0.0) app.seconds = static_cast<float>(options.seconds);
    app.fps = options.fps;
    app.quality = options.quality;
    wk::QualitySettings::smoothEdges = options.smoothEdges;
    app.benchFrames = options.benchFrames;
    app.benchEmpty = options.benchEmpty;
    // The benchmark measures the game's world, not the splash: from the menu over the world,
    // or with --autoplay from the moment the animal is out in it.
    const bool autoplay = options.autoplay;
    app.benchReady = [autoplay] {
        const wk::GameController* gc = wk::GameController::SharedController();
        return gc && (!autoplay || gc->CanInteract());
    };
    wk::RegisterGameContent();
    if (!ConfigureFromOptions(options, std::cerr)) return 2;
    wk::Engine engine(options.seed);
    wk::ApplicationQuit::SetHandler(&wk::App::RequestQuit);  // the game's quit ends the window loop
    // The game's systems (sound among them) start only once the window is open, so a
    // machine without a display gets the window's one line and nothing else.
    return wk::App(app).Run(engine, [&options](wk::Engine& e) {
        wk::AddGameSystems(e, false);
        if (options.autoplay && options.arenaLevel > 0)
            e.AddSystem(std::make_unique<wk::ArenaPilotSystem>(e, options.arenaLevel));
        else if (options.autoplay)
            e.AddSystem(std::make_unique<wk::AutopilotSystem>(e, options.visit));
        if (auto script = MakeClickScript(options)) e.AddSystem(std::move(script));
        if (options.dieAt > 0.0) e.AddSystem(std::make_unique<wk::DeathScript>(options.dieAt));
        e.LoadSceneNow(wk::kBootSceneName);
    });
#else
    (void)options;
    std::cerr << "wildkin: this build has no window; run with --headless\n";
    return 2;
#endif
}

// What the run wrote to standard output (the report, the usage, the benchmark) reached
// it: a full disk or a closed pipe is a failure to say, not output silently lost.
bool StandardOutputWritten() {
    std::cout.flush();
    if (std::cout) return true;
    std::cerr << "wildkin: could not write to standard output (disk full or pipe closed?)\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsTool(argc - 1, argv + 1);

    const auto options = LaunchOptions::Parse(argc, argv, std::cerr);
    if (!options) return 2;
    if (options->help) {
        LaunchOptions::PrintUsage(std::cout);
        return StandardOutputWritten() ? 0 : 1;
    }
    // Never a game on half-read content: every mistake of the data files is listed above.
    if (!wk::LoadGameData()) {
        std::cerr << "wildkin: the game data has errors (listed above); the game does not start\n";
        return 1;
    }

    std::string error;
    auto problem = wk::PreferenceStore::OpenProblem::None;
    auto store = wk::PreferenceStore::OpenInDataFolder(options->dataDir, &error, &problem);
    if (!store) {
        const bool running = problem == wk::PreferenceStore::OpenProblem::AlreadyRunning;
        std::cerr << "wildkin: " << (running ? "" : "cannot open the save: ") << error << "\n";
        return running ? 3 : 1;
    }
    wk::PreferenceStore::Install(store.get());

    int code = 0;
    if (options->headless) {
        code = RunHeadless(*options, std::cout);
    } else {
        code = RunWindowed(*options);
    }
    store->Flush();
    wk::PreferenceStore::Install(nullptr);
    if (!StandardOutputWritten() && code == 0) code = 1;
    return code;
}
