// Physics step cost: N capsule creatures walking on a 257x257 height field (2 m apart,
// gentle hills), started close enough to bump into each other. Each iteration is one
// engine frame of 0.02 s: the walkers' FixedUpdate, transform sync, the Bullet step,
// pose write-back and contact dispatch. Run by hand; not part of the test suite.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/geometry/HeightField.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Engine.h"

namespace {

// Keeps its vertical speed and walks a heading that changes every couple of seconds.
class Walker : public wk::Behaviour {
public:
    explicit Walker(std::uint32_t seed) : seed_(seed) {}

protected:
    void Start() override {
        body_ = GetComponent<wk::Rigidbody>();
        Turn();
    }
    void FixedUpdate() override {
        if (++steps_ % 100 == 0) Turn();
        const wk::Vec3 v = body_->velocity();
        body_->SetVelocity({heading_.x, v.y, heading_.z});
    }

private:
    void Turn() {
        seed_ = seed_ * 1664525u + 1013904223u;
        const float a = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f * wk::math::kPi;
        heading_ = {2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)};
    }

    wk::Rigidbody* body_ = nullptr;
    wk::Vec3 heading_{0.0f};
    std::uint32_t seed_;
    int steps_ = 0;
};

wk::HeightField GentleHills() {
    wk::HeightField f(257, 2.0f);
    for (int z = 0; z < f.Resolution(); ++z)
        for (int x = 0; x < f.Resolution(); ++x)
            f.Set(x, z, 6.0f * std::sin(0.045f * x) * std::cos(0.035f * z) + 2.0f * std::sin(0.13f * (x + z)));
    return f;
}

void BuildWorld(wk::Engine& engine, int count) {
    const wk::HeightField field = GentleHills();
    engine.CreateObject("terrain")->AddComponent<wk::TerrainCollider>(field);
    // A square crowd with 1.4 m between centres: 0.4 m gaps for 1 m wide walkers.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float pitch = 1.4f;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i % side) - 0.5f * side) * pitch;
        const float z = (static_cast<float>(i / side) - 0.5f * side) * pitch;
        wk::GameObject* o = engine.CreateObject("walker" + std::to_string(i));
        o->transform().SetPosition({x, field.Sample(x, z) + 0.05f, z});
        o->AddComponent<wk::CapsuleCollider>(0.5f, 2.0f, wk::Vec3{0.0f, 1.0f, 0.0f});
        auto* rb = o->AddComponent<wk::Rigidbody>();
        rb->SetMass(40.0f);
        rb->SetConstraints(wk::RigidbodyConstraints::FreezeRotationX | wk::RigidbodyConstraints::FreezeRotationZ);
        o->AddComponent<Walker>(static_cast<std::uint32_t>(i) * 2654435761u + 1u);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    wk::Log::SetMinimumLevel(wk::LogLevel::Warning);
    wk::Engine engine(7);
    BuildWorld(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);  // settle on the ground, start walking
    for (auto _ : state) engine.Step(0.02f);          // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// The same crowd, one step of the world alone (no frame around it).
void BM_PhysicsWorldFixedStep(benchmark::State& state) {
    wk::Log::SetMinimumLevel(wk::LogLevel::Warning);
    wk::Engine engine(7);
    BuildWorld(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    wk::PhysicsWorld& world = wk::PhysicsWorld::Of(engine);
    for (auto _ : state) world.FixedStep(0.02f);  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(BM_PhysicsWorldFixedStep)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
