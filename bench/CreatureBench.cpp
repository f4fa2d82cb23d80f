// Creature cost: 200 creatures of the roster walking on a 257x257 height field (2 m
// apart, gentle hills) with their whole behaviour — half chase a target that circles
// among them (steering, the stuck rule, slope alignment), half patrol — their procedural
// poses and the physics, one engine frame of 0.02 s per iteration. Beside it, the same
// scene in a plain Bullet world driven the simplest way (200 boxes whose velocity is set
// each step), so the ratio of the two is read from one run. Run by hand; not a test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/geometry/HeightField.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/content/GameData.h"
#include "game/creatures/Enemy.h"
#include "game/scenes/GameContent.h"
#include "game/core/WorldLayers.h"

#ifdef WK_BENCH_PLAIN_BULLET
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#endif

namespace {

wk::HeightField GentleHills() {
    wk::HeightField f(257, 2.0f);
    for (int z = 0; z < f.Resolution(); ++z)
        for (int x = 0; x < f.Resolution(); ++x)
            f.Set(x, z, 6.0f * std::sin(0.045f * x) * std::cos(0.035f * z) + 2.0f * std::sin(0.13f * (x + z)));
    return f;
}

// Where the i-th of n creatures starts: a square crowd 4 m apart.
wk::Vec3 Start(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return {(static_cast<float>(i % side) - 0.5f * side) * 4.0f, 0.0f,
            (static_cast<float>(i / side) - 0.5f * side) * 4.0f};
}

// Circles the middle of the crowd; the chasers follow it.
class Circler : public wk::Behaviour {
protected:
    void Update() override {
        angle_ += 0.4f * 0.02f;
        transform().SetPosition({20.0f * std::cos(angle_), 5.0f, 20.0f * std::sin(angle_)});
    }

private:
    float angle_ = 0.0f;
};

void BM_Creatures(benchmark::State& state) {
    wk::Log::SetMinimumLevel(wk::LogLevel::Warning);
    const int n = static_cast<int>(state.range(0));
    wk::Engine engine(7);
    wk::AddGameSystems(engine, true);
    wk::RegisterGameContent();
    const wk::HeightField field = GentleHills();
    wk::GameObject* ground = engine.CreateObject("Terrain");
    ground->SetTag("Terrain");
    ground->SetLayer(wk::WorldLayers::kTerrain);
    ground->AddComponent<wk::TerrainCollider>(field);
    wk::GameObject* target = engine.CreateObject("Target");
    target->AddComponent<Circler>();
    engine.Step(0.02f);

    std::vector<wk::Enemy*> creatures;
    const char* species[] = {"Creatures/Wolf", "Creatures/Deer"};
    for (int i = 0; i < n; ++i) {
        const wk::Vec3 at = Start(i, n);
        wk::GameObject* go = wk::Resources::Instantiate(species[i % 2]);
        auto* e = go->GetComponent<wk::Enemy>();
        e->Reset();
        go->transform().SetPosition({at.x, field.Sample(at.x, at.z) + 5.0f, at.z});
        e->Init(nullptr);
        e->OnRendererVisible();  // seen: awake
        creatures.push_back(e);
    }
    // The wolves take up the chase of the circling target; the deer keep to their patrol.
    for (wk::Enemy* e : creatures) {
        if (!e->canAttack) continue;
        e->StopIdleMovement(false);
        e->playerTransform = target;
        e->state = wk::Constants::EnemyState::kEnemyRunning;
        e->myRigidbody->SetConstraints(wk::RigidbodyConstraints::FreezeRotation);
    }
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    for (auto _ : state) engine.Step(0.02f);  // NOLINT(clang-analyzer-deadcode.DeadStores)
    int moving = 0;
    for (wk::Enemy* e : creatures) moving += e->state == wk::Constants::EnemyState::kEnemyRunning || e->IsIdle();
    state.counters["creatures"] = static_cast<double>(n);
    state.counters["active"] = static_cast<double>(moving);
}
BENCHMARK(BM_Creatures)->Arg(200)->Unit(benchmark::kMillisecond);

#ifdef WK_BENCH_PLAIN_BULLET
// The same ground and the same number of bodies straight on Bullet: boxes of a creature's
// size, rotation locked, velocity set toward their heading every step.
void BM_PlainBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const wk::HeightField field = GentleHills();
    std::vector<float> heights(static_cast<std::size_t>(field.Resolution() * field.Resolution()));
    float lo = 1e9f, hi = -1e9f;
    for (int z = 0; z < field.Resolution(); ++z)
        for (int x = 0; x < field.Resolution(); ++x) {
            const float h = field.At(x, z);
            heights[static_cast<std::size_t>(z * field.Resolution() + x)] = h;
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    btHeightfieldTerrainShape terrain(field.Resolution(), field.Resolution(), heights.data(), 1.0f, lo, hi, 1,
                                      PHY_FLOAT, false);
    terrain.setLocalScaling({field.Spacing(), 1.0f, field.Spacing()});
    btRigidBody ground(0.0f, nullptr, &terrain);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.0f, 0.5f * (lo + hi), 0.0f}));
    world.addRigidBody(&ground);

    btBoxShape box({0.5f, 0.7f, 0.9f});
    btVector3 inertia;
    box.calculateLocalInertia(50.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btVector3> headings;
    for (int i = 0; i < n; ++i) {
        const wk::Vec3 at = Start(i, n);
        auto body = std::make_unique<btRigidBody>(50.0f, nullptr, &box, inertia);
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {at.x, field.Sample(at.x, at.z) + 0.8f, at.z}));
        body->setAngularFactor(0.0f);
        body->setFriction(0.0f);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        const float a = static_cast<float>(i) * 2.39996f;
        headings.emplace_back(8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a));
        bodies.push_back(std::move(body));
    }
    int step = 0;
    auto stepOnce = [&] {
        ++step;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // Turn back now and then so the crowd stays together, as patrols do.
            if (step % 150 == 0) headings[i] = -headings[i];
            const btVector3 v = bodies[i]->getLinearVelocity();
            bodies[i]->setLinearVelocity({headings[i].x(), v.y(), headings[i].z()});
        }
        world.stepSimulation(0.02f, 0);
    };
    for (int i = 0; i < 50; ++i) stepOnce();
    for (auto _ : state) stepOnce();  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    state.counters["bodies"] = static_cast<double>(n);
}
BENCHMARK(BM_PlainBullet)->Arg(200)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
