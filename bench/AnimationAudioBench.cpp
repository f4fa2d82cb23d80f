// Benchmarks for animation and audio: the per-frame cost of many animators (a busy
// world has a few hundred animals) and of many playing sources, and the start-up cost of
// synthesizing the game's sounds. Run by hand; not part of the test suite.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace {

// Speed moves a creature between Idle, Walk and Run, and Attack interrupts any of those three with
// a Bite that returns to Idle. Dead can be entered from any state and has no transition out. The
// benchmark never sets Dead or Jump.
std::shared_ptr<wk::AnimatorController> CreatureController() {
    auto c = std::make_shared<wk::AnimatorController>("creature");
    c->AddFloat("Speed").AddTrigger("Attack").AddBool("Dead").AddTrigger("Jump");
    c->AddState("Idle", 2.0f);
    c->AddState("Walk", 1.0f).AddEvent(0.25f, "Step").AddEvent(0.75f, "Step");
    // 0.15 and 0.45 are a quarter and three quarters of 0.6, the same points of the stride as in
    // Walk.
    c->AddState("Run", 0.6f).AddEvent(0.15f, "Step").AddEvent(0.45f, "Step");
    c->AddState("Bite", 0.5f, false).AddEvent(0.3f, "Hit");
    c->AddState("Dead", 1.5f, false);
    c->AddTransition("Idle", "Walk").Greater("Speed", 0.1f).Duration(0.2f);
    c->AddTransition("Walk", "Idle").Less("Speed", 0.1f).Duration(0.2f);
    c->AddTransition("Walk", "Run").Greater("Speed", 3.0f).Duration(0.2f);
    c->AddTransition("Run", "Walk").Less("Speed", 3.0f).Duration(0.2f);
    for (const char* s : {"Idle", "Walk", "Run"}) c->AddTransition(s, "Bite").If("Attack").Duration(0.1f);
    c->AddTransition("Bite", "Idle").ExitTime(1.0f).Duration(0.1f);
    c->AddAnyStateTransition("Dead").If("Dead");
    return c;
}

// All animators share one controller, while each has its own object and parameters.
void BM_AnimatorFrame(benchmark::State& state) {
    wk::Engine engine;
    engine.AddSystem(std::make_unique<wk::AnimationSystem>());
    auto controller = CreatureController();
    std::vector<wk::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        wk::GameObject* o = engine.CreateObject("creature");
        auto* relay = o->AddComponent<wk::Behaviour>();
        // Empty handlers give the clip events a receiver, so their delivery is part of the
        // measured frame but no game work is.
        relay->OnMessage("Step", [](const std::any&) {});
        relay->OnMessage("Hit", [](const std::any&) {});
        animators.push_back(o->AddComponent<wk::Animator>(controller));
        // Speeds run from 0 to 4, so the crowd is spread over idling, walking and running instead
        // of sharing one state.
        animators.back()->SetFloat("Speed", static_cast<float>(i % 5));
    }
    long frame = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        // Every 30th frame, half a second of game time, every seventh animator is told to attack:
        // 15 of 100, or 143 of 1000.
        if (++frame % 30 == 0)
            for (std::size_t i = 0; i < animators.size(); i += 7) animators[i]->SetTrigger("Attack");
        engine.Step(1.0f / 60.0f);
    }
    // Counting animators times frames makes the rate per animator, so the two crowd sizes can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000);

void BM_AudioSourcesFrame(benchmark::State& state) {
    // Log output is dropped during the run, and the previous sink is put back at the end for
    // whatever runs next.
    auto old = wk::Log::SetSink([](wk::LogLevel, std::string_view) {});
    wk::Engine engine;
    engine.AddSystem(std::make_unique<wk::AudioSystem>(wk::AudioSystem::Device::Null));
    engine.CreateObject("camera")->AddComponent<wk::AudioListener>();
    // Rendered once, before the timed loop, and shared by all sources, so synthesis does not count
    // towards the frame cost.
    auto clip = wk::Synth::Render(wk::Synth::Footstep());
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine.CreateObject("speaker")->AddComponent<wk::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        // Rows of 40, one unit apart; the integer division is intended. Source 85 stands at x 5, z
        // 2.
        s->transform().SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
    }
    for (auto _ : state) engine.Step(1.0f / 60.0f);  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.SetItemsProcessed(state.iterations() * state.range(0));
    wk::Log::SetSink(old);
}
BENCHMARK(BM_AudioSourcesFrame)->Arg(100)->Arg(1000);

void BM_SynthRender(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const wk::SynthPatch patch = which == 0   ? wk::Synth::Click()
                                 : which == 1 ? wk::Synth::Howl()
                                              : wk::Synth::MusicLoop(1, 110.0f);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        // Without this the compiler could discard the unused clip and the work of rendering it.
        benchmark::DoNotOptimize(wk::Synth::Render(patch));
    }
    state.SetLabel(which == 0 ? "Click" : which == 1 ? "Howl" : "MusicLoop");
}
BENCHMARK(BM_SynthRender)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
