// Terrain: bodies rest on the height field and ray casts agree with HeightField::Sample.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestKit.h"

namespace wk {
namespace {

using test::Steps;

// 33x33 samples, 2 m apart, centred on (4, -6): a tilted plane with ripples, so that
// neighbouring cells and both halves of a cell have different slopes.
HeightField Hills() {
    HeightField f(33, 2.0f, 4.0f, -6.0f);
    for (int z = 0; z < f.Resolution(); ++z)
        for (int x = 0; x < f.Resolution(); ++x)
            f.Set(x, z, 3.0f + 0.15f * x - 0.1f * z + 1.2f * std::sin(0.7f * x) * std::cos(0.4f * z));
    return f;
}

// The slope of Sample's triangle at (x, z), from differences taken inside it.
Vec3 FaceNormal(const HeightField& f, float x, float z) {
    const float e = 0.01f;
    const float gx = (x - f.MinX()) / f.Spacing(), gz = (z - f.MinZ()) / f.Spacing();
    const float fx = gx - std::floor(gx), fz = gz - std::floor(gz);
    // Step towards the inside of the triangle the point belongs to.
    const float sx = (fx + fz <= 1.0f) ? e : -e;
    const float sz = sx;
    const float h = f.Sample(x, z);
    const float dhdx = (f.Sample(x + sx, z) - h) / sx;
    const float dhdz = (f.Sample(x, z + sz) - h) / sz;
    return glm::normalize(Vec3{-dhdx, 1.0f, -dhdz});
}

TEST(PhysicsTerrain, RayDownHitsSampleHeightWithTheFaceNormal) {
    Engine engine;
    const HeightField field = Hills();
    GameObject* t = engine.CreateObject("terrain");
    t->AddComponent<TerrainCollider>(field);

    struct Case {
        float x, z;
        const char* what;
    };
    const float x0 = field.XOf(10), z0 = field.ZOf(12), s = field.Spacing();
    const Case cases[] = {
        {x0 + 0.3f * s, z0 + 0.2f * s, "lower triangle of a cell"},
        {x0 + 0.8f * s, z0 + 0.7f * s, "upper triangle of the same cell"},
        {x0 + 0.55f * s, z0 + 0.4f * s, "just past the diagonal"},
        {x0 + 0.45f * s, z0 + 0.5f * s, "just before the diagonal"},
        {field.XOf(3) + 0.1f, field.ZOf(25) + 1.7f, "steep ripple far from the centre"},
        {field.XOf(20), field.ZOf(7), "on a sample"},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({k.x, 50.0f, k.z}, {0, -1, 0}, hit)) << k.what;
        EXPECT_NEAR(hit.point.y, field.Sample(k.x, k.z), 2e-3f) << k.what;
        EXPECT_NEAR(hit.distance, 50.0f - field.Sample(k.x, k.z), 2e-3f) << k.what;
        EXPECT_EQ(hit.collider, t->GetComponent<TerrainCollider>()) << k.what;
        EXPECT_GE(hit.triangleIndex, 0) << k.what;
        if (k.what != std::string("on a sample")) {
            const Vec3 n = FaceNormal(field, k.x, k.z);
            EXPECT_NEAR(glm::dot(hit.normal, n), 1.0f, 1e-4f)
                << k.what << ": normal " << hit.normal.x << "," << hit.normal.y << "," << hit.normal.z;
        }
    }
}

TEST(PhysicsTerrain, SlantedRayMeetsTheSurfaceWhereSampleSaysItIs) {
    Engine engine;
    const HeightField field = Hills();
    engine.CreateObject("terrain")->AddComponent<TerrainCollider>(field);
    const Vec3 origin{-10.0f, 30.0f, -20.0f};
    const Vec3 dir = glm::normalize(Vec3{1.0f, -1.2f, 0.6f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, dir, hit));
    EXPECT_NEAR(hit.point.y, field.Sample(hit.point.x, hit.point.z), 2e-3f);
    // Nothing above the surface before the hit.
    for (float d = 0.0f; d < hit.distance - 0.05f; d += 0.25f) {
        const Vec3 p = origin + dir * d;
        EXPECT_GT(p.y, field.Sample(p.x, p.z)) << "at " << d;
    }
}

TEST(PhysicsTerrain, BoxFallsAndRestsOnTheGround) {
    Engine engine;
    HeightField field(17, 2.0f);
    for (int z = 0; z < 17; ++z)
        for (int x = 0; x < 17; ++x) field.Set(x, z, (x < 4 || x > 12) ? 6.0f : 2.5f);  // flat floor between hills
    engine.CreateObject("terrain")->AddComponent<TerrainCollider>(field);
    GameObject* box = test::MakeBox(engine, "box", {0.4f, 8.0f, -0.7f});
    auto* rb = box->GetComponent<Rigidbody>();

    Steps(engine, 150);
    EXPECT_NEAR(box->transform().position().y, 2.5f + 0.5f, 0.02f);
    // The impact may shove it a little sideways, no more.
    EXPECT_NEAR(box->transform().position().x, 0.4f, 0.15f);
    EXPECT_NEAR(box->transform().position().z, -0.7f, 0.15f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_GT(std::abs(box->transform().rotation().w), 0.999f);
    // It settles and goes to sleep within a few seconds.
    Steps(engine, 200);
    EXPECT_TRUE(rb->IsSleeping());
}

TEST(PhysicsTerrain, CapsuleOnASlopeStandsOnTheSurface) {
    Engine engine;
    const HeightField field = Hills();
    engine.CreateObject("terrain")->AddComponent<TerrainCollider>(field);
    GameObject* c = engine.CreateObject("walker");
    const float x = field.XOf(16) + 0.7f, z = field.ZOf(16) + 0.3f;
    c->transform().SetPosition({x, field.Sample(x, z) + 3.0f, z});
    c->AddComponent<CapsuleCollider>(0.5f, 2.0f, Vec3{0.0f, 1.0f, 0.0f});
    auto* rb = c->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                       RigidbodyConstraints::FreezePositionZ);
    Steps(engine, 100);
    // The capsule's lowest point sits on the ground below it (within the slope's reach
    // of a half-metre cap).
    const Vec3 p = c->transform().position();
    EXPECT_GT(p.y, field.Sample(x, z) - 0.01f);
    EXPECT_LT(p.y, field.Sample(x, z) + 0.5f);
    EXPECT_GT(std::abs(c->transform().rotation().w), 0.9999f);
}

TEST(PhysicsTerrain, CapsulesRestOnTheGroundWhicheverWayTheyLie) {
    struct Case {
        int direction;
        float centreY;  // above flat ground at 4 m: half the 2 m height upright, one radius lying
    };
    const Case cases[] = {
        {CapsuleCollider::kAxisY, 5.0f}, {CapsuleCollider::kAxisX, 4.5f}, {CapsuleCollider::kAxisZ, 4.5f}};
    for (const Case& k : cases) {
        Engine engine;
        HeightField field(9, 2.0f);
        for (int z = 0; z < 9; ++z)
            for (int x = 0; x < 9; ++x) field.Set(x, z, 4.0f);
        engine.CreateObject("terrain")->AddComponent<TerrainCollider>(field);
        GameObject* c = engine.CreateObject("capsule");
        c->transform().SetPosition({0.3f, 7.0f, 0.9f});
        c->AddComponent<CapsuleCollider>(0.5f, 2.0f)->SetDirection(k.direction);
        auto* rb = c->AddComponent<Rigidbody>();
        // Standing on a round end is unstable, so the upright one is held up like a walker.
        if (k.direction == CapsuleCollider::kAxisY) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        Steps(engine, 150);
        EXPECT_NEAR(c->transform().position().y, k.centreY, 0.02f) << "direction " << k.direction;
        Vec3 axis{0.0f};
        axis[k.direction] = 1.0f;
        const float upness = std::abs((c->transform().rotation() * axis).y);
        EXPECT_NEAR(upness, k.direction == CapsuleCollider::kAxisY ? 1.0f : 0.0f, 1e-3f) << "direction " << k.direction;
    }
}

TEST(PhysicsTerrain, WalkingCrowdStaysOnTheHills) {
    Engine engine;
    const HeightField field = Hills();
    engine.CreateObject("terrain")->AddComponent<TerrainCollider>(field);
    struct Walk : Behaviour {
        Vec3 heading{0.0f};
        void FixedUpdate() override {
            auto* rb = GetComponent<Rigidbody>();
            const Vec3 v = rb->velocity();
            rb->SetVelocity({heading.x, v.y, heading.z});
        }
    };
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 36; ++i) {
        const float x = 4.0f + (i % 6 - 2.5f) * 1.3f, z = -6.0f + (i / 6 - 2.5f) * 1.3f;
        GameObject* o = engine.CreateObject("w" + std::to_string(i));
        o->transform().SetPosition({x, field.Sample(x, z) + 0.1f, z});
        o->AddComponent<CapsuleCollider>(0.5f, 2.0f, Vec3{0.0f, 1.0f, 0.0f});
        o->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                                                     RigidbodyConstraints::FreezeRotationZ);
        const float a = 2.3f * static_cast<float>(i);
        o->AddComponent<Walk>()->heading = {2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)};
        crowd.push_back(o);
    }
    for (int step = 0; step < 200; ++step) {
        engine.Step(0.02f);
        for (GameObject* o : crowd) {
            const Vec3 p = o->transform().position();
            // Feet never sink into the ground nor fly off it (a hop over a ripple is fine).
            ASSERT_GT(p.y, field.Sample(p.x, p.z) - 0.1f) << o->name() << " at step " << step;
            ASSERT_LT(p.y, field.Sample(p.x, p.z) + 1.5f) << o->name() << " at step " << step;
        }
    }
    // They spread out as they walk.
    float travelled = 0.0f;
    for (GameObject* o : crowd) travelled += glm::length(math::Flat(o->transform().position() - Vec3{4, 0, -6}));
    EXPECT_GT(travelled / crowd.size(), 4.0f);
}

}  // namespace
}  // namespace wk
