// UI benchmarks: the per-frame costs the window pays for widgets — the draw walk, a hit
// test (the camera asks WantsPointer for every touch) and a full relayout after a resize —
// on a HUD-sized tree: 20 panels of 15 widgets each (300 widgets, 2 levels deep).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// Members are initialised in declaration order and both pointers are made through the engine, so
// engine has to stay first. A panel's own Image is one of its 15 widgets; the other 14 are 7
// buttons and 7 texts.
struct Hud {
    wk::Engine engine;
    wk::UISystem* ui = engine.AddSystem(std::make_unique<wk::UISystem>());
    wk::Canvas* canvas = engine.CreateObject("Canvas")->AddComponent<wk::Canvas>();

    Hud() {
        for (int p = 0; p < 20; ++p) {
            wk::GameObject* panel = engine.CreateObject("Panel" + std::to_string(p), &canvas->gameObject().transform());
            auto* bg = panel->AddComponent<wk::Image>();
            // Five columns by four rows: p % 5 picks the column and the integer division p / 5 the
            // row, so p = 7 gives (2/4, 1/3).
            bg->rectTransform().Place({(p % 5) / 4.0f, (p / 5) / 3.0f}, {240, 170});
            for (int w = 0; w < 14; ++w) {
                wk::GameObject* o = engine.CreateObject("W", &panel->transform());
                if (w % 2 == 0) {
                    o->AddComponent<wk::Button>()->rectTransform().Place({(w % 7) / 6.0f, (w / 7) / 1.0f}, {30, 30});
                } else {
                    auto* t = o->AddComponent<wk::Text>("标签");
                    t->rectTransform().Place({(w % 7) / 6.0f, 0.5f}, {30, 20});
                }
            }
        }
        // One zero-length frame runs during set-up, outside the timed loops.
        engine.Step(0.0f);
    }
};

void BM_DrawWalk(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui->Widgets());  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(BM_DrawWalk);

void BM_WantsPointer(benchmark::State& state) {
    Hud hud;
    float x = 0.0f;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        x = x > 1270.0f ? 0.0f : x + 37.0f;
        benchmark::DoNotOptimize(hud.ui->WantsPointer({x, 360.0f}));
    }
}
BENCHMARK(BM_WantsPointer);

void BM_RelayoutAfterResize(benchmark::State& state) {
    Hud hud;
    bool big = false;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        big = !big;
        hud.canvas->SetScreenSize(big ? wk::Vec2{2560, 1440} : wk::Vec2{1280, 720});
        hud.canvas->Layout();
    }
}
BENCHMARK(BM_RelayoutAfterResize);

void BM_TapAButton(benchmark::State& state) {
    Hud hud;
    const wk::Vec2 at = hud.ui->Widgets()[2].rect.center();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        hud.ui->PointerDown(0, at);
        hud.ui->PointerUp(0, at);
    }
}
BENCHMARK(BM_TapAButton);

}  // namespace

BENCHMARK_MAIN();
