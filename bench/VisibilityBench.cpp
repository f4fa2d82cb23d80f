// Cost of the per-frame visibility pass: N renderers spread around a camera that turns a
// little every frame (so bounds stay cached but visibility keeps changing at the edges),
// and the same with every renderer moving (bounds recomputed each frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VisibilitySystem.h"
#include "engine/scene/Engine.h"

namespace {

struct World {
    wk::Engine engine{1};
    wk::VisibilitySystem* visibility = nullptr;
    wk::Camera* camera = nullptr;
    std::vector<wk::MeshRenderer*> renderers;

    explicit World(int n) {
        visibility = engine.AddSystem(std::make_unique<wk::VisibilitySystem>());
        camera = engine.CreateObject("camera")->AddComponent<wk::Camera>();
        camera->SetFarClipPlane(300.0f);
        auto mesh = std::make_shared<wk::Mesh>();
        mesh->positions = {{-1, 0, -1}, {1, 2, 1}};
        mesh->RecalculateBounds();
        for (int i = 0; i < n; ++i) {
            wk::GameObject* o = engine.CreateObject("thing");
            o->transform().SetPosition({wk::Random::Range(-250.0f, 250.0f), 0.0f, wk::Random::Range(-250.0f, 250.0f)});
            renderers.push_back(o->AddComponent<wk::MeshRenderer>(mesh));
        }
    }
};

void BM_VisibilityPass(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    float yaw = 0.0f;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        yaw += 1.0f;
        w.camera->transform().SetEulerAngles({0, yaw, 0});
        w.visibility->Evaluate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisibilityPass)->Arg(500)->Arg(2000)->Arg(8000);

void BM_VisibilityPassAllMoving(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    float step = 0.0f;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        step += 0.01f;
        for (wk::MeshRenderer* r : w.renderers) r->transform().Translate({step, 0, 0}, wk::Space::World);
        w.visibility->Evaluate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisibilityPassAllMoving)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
