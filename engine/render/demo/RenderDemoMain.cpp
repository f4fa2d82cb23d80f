// render_demo: opens the window on the procedural demo world. Takes the window's
// options (--screenshot FILE --seconds N, --fps, --quality Q, --bench-frames N [--empty]).
#include <iostream>

#include "engine/render/App.h"
#include "engine/render/DemoScene.h"
#include "engine/scene/Engine.h"

int main(int argc, char** argv) {
    auto options = wk::AppOptions::Parse(argc, argv, std::cerr);
    if (!options) return 2;
    if (!options->rest.empty()) {
        std::cerr << "render_demo: unknown argument " << options->rest.front() << "\n";
        return 2;
    }
    wk::Engine engine(1);
    wk::App app(*options);
    return app.Run(engine, [](wk::Engine& e) { wk::DemoScene::Build(e); });
}
