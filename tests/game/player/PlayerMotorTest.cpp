// The player's body on uneven ground: running up a bank and over its crest never throws
// the animal into the air, standing on a walkable slope stays put, and a trunk or a wall
// in the way is slid along instead of stopping the run dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/geometry/HeightField.h"
#include "engine/physics/TerrainCollider.h"
#include "support/SlopedGround.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using PS = Constants::PlayerState;
using test::PlayerTestScene;

// A body shaped like the game's animals: an upright capsule and a sphere round the head.
PlayerRigSpec AnimalSpec() {
    PlayerRigSpec spec;
    spec.capsuleRadius = 0.55f;
    spec.capsuleHeight = 2.4f;
    spec.capsuleCenter = {0.0f, 1.2f, 0.0f};
    spec.headColliderRadius = 0.38f;
    spec.headColliderCenter = {0.0f, 1.9f, 1.3f};
    return spec;
}

// The player scene with its flat box ground swapped for terrain shaped by `height`
// (x, z -> y), 120 m square.
struct SlopeScene : PlayerTestScene {
    HeightField field{241, 0.5f, 0.0f, 30.0f};

    explicit SlopeScene(const std::function<float(float, float)>& height) : PlayerTestScene(AnimalSpec()) {
        for (int iz = 0; iz < field.Resolution(); ++iz)
            for (int ix = 0; ix < field.Resolution(); ++ix) field.Set(ix, iz, height(field.XOf(ix), field.ZOf(iz)));
        Object::Destroy(ground);
        GameObject* terrain = engine.CreateObject("Terrain");
        terrain->SetTag("Terrain");
        terrain->AddComponent<TerrainCollider>(field);
        Step();
    }

    void PlaceAt(float x, float z) {
        player->transform().SetPosition(Vec3{x, field.Sample(x, z) + 0.05f, z});
        player->rigidbody()->SetVelocity(Vec3{0.0f});
        Steps(10);
    }
    float HeightAboveGround() const {
        const Vec3 p = player->transform().position();
        return p.y - field.Sample(p.x, p.z);
    }
};

// Rises along +z at `degrees` from z = 0 up to `top` metres, flat before and after.
std::function<float(float, float)> Bank(float degrees, float top) {
    const float t = std::tan(degrees * math::kDeg2Rad);
    return [t, top](float, float z) { return std::clamp(z * t, 0.0f, top); };
}

// Double run (24 m/s) from a run-up onto a bank and over its crest onto the plateau:
// the body follows the ground all the way.
TEST(PlayerMotorSlope, DoubleRunUpABankAndOverItsCrestStaysOnTheGround) {
    struct Case {
        float degrees;
        float maxLift;  // metres above the ground at most, crest included
    };
    for (const Case c : {Case{10.0f, 0.4f}, Case{23.0f, 0.4f}, Case{35.0f, 0.5f}, Case{41.0f, 0.6f}}) {
        SCOPED_TRACE(c.degrees);
        SlopeScene s(Bank(c.degrees, 8.0f));
        s.PlaceAt(0.0f, -12.0f);
        float highest = 0.0f;
        float crestZ = 8.0f / std::tan(c.degrees * math::kDeg2Rad);
        int frames = 0;
        while (s.player->transform().position().z < crestZ + 15.0f && frames++ < 400) {
            s.player->Move(Vec2{0.0f, 24.0f});
            s.Step();
            highest = std::max(highest, s.HeightAboveGround());
        }
        EXPECT_LT(frames, 400) << "the run never reached the plateau";
        EXPECT_LT(highest, c.maxLift);
        EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    }
}

// A walkable slope holds a standing animal.
TEST(PlayerMotorSlope, StandingOnAWalkableSlopeDoesNotSlide) {
    for (const float degrees : {10.0f, 23.0f, 35.0f, 45.0f}) {
        SCOPED_TRACE(degrees);
        PlayerTestScene s(AnimalSpec());
        Object::Destroy(s.ground);
        const test::SlopedGround hill = test::SlopedGround::Make(s.engine, "Terrain", degrees);
        s.Step();
        s.player->transform().SetPosition(Vec3{0.0f, hill.HeightAt(0.0f, 0.0f) + 0.05f, 0.0f});
        s.Steps(10);
        const Vec3 start = s.player->transform().position();
        s.Seconds(5.0f);
        EXPECT_EQ(s.player->state, PS::kPlayerIdle);
        EXPECT_LT(math::Distance(s.player->transform().position(), start), 0.1f);
    }
}

// A scene with flat ground and one box standing in the way.
struct ObstacleScene : PlayerTestScene {
    GameObject* box = nullptr;
    ObstacleScene(const Vec3& centre, const Vec3& size, float yawDegrees) : PlayerTestScene(AnimalSpec()) {
        box = engine.CreateObject("Obstacle");
        box->transform().SetPosition(centre);
        box->transform().SetEulerAngles(Vec3{0.0f, yawDegrees, 0.0f});
        box->AddComponent<BoxCollider>(size);
        Steps(2);
    }
    // Runs forward for `seconds`, recording how close the head came to the box's centre line.
    float Run(float seconds, float speed = 12.0f) {
        float closest = 1e9f;
        Transform* head = player->transform().Find("HeadCollider");
        for (int i = 0; i < static_cast<int>(seconds / test::kStep); ++i) {
            player->Move(Vec2{0.0f, speed});
            Step();
            if (head)
                closest = std::min(closest, glm::length(math::Flat(head->position() - box->transform().position())));
        }
        return closest;
    }
};

TEST(PlayerMotorObstacle, ATrunkStraightAheadIsWalkedRound) {
    ObstacleScene s(Vec3{0.0f, 2.0f, 8.0f}, Vec3{0.7f, 4.0f, 0.7f}, 0.0f);
    const float closest = s.Run(2.5f);
    const Vec3 p = s.player->transform().position();
    EXPECT_GT(p.z, 14.0f) << "the animal stuck at the trunk";
    EXPECT_LT(std::abs(p.x), 3.0f);
    // The head never passed into the trunk (its half width plus the head's radius).
    EXPECT_GT(closest, 0.35f + 0.3f);
}

TEST(PlayerMotorObstacle, AWallAcrossThePathAtAnAngleIsSlidAlong) {
    // A long wall turned 30 degrees off square to the run.
    ObstacleScene s(Vec3{0.0f, 2.0f, 8.0f}, Vec3{40.0f, 4.0f, 1.0f}, 30.0f);
    const Vec3 n = s.box->transform().forward();
    Transform* head = s.player->transform().Find("HeadCollider");
    ASSERT_NE(head, nullptr);
    float deepest = -1e9f;  // the head's centre beyond the wall's near face (positive: inside)
    for (int i = 0; i < 150; ++i) {
        s.player->Move(Vec2{0.0f, 12.0f});
        s.Step();
        deepest = std::max(deepest, glm::dot(head->position() - s.box->transform().position(), n) + 0.5f);
    }
    const Vec3 p = s.player->transform().position();
    // The head stops at the wall (its radius, less a little give)...
    EXPECT_LT(deepest, -0.25f);
    // ...and kept going along it rather than stopping at the first touch.
    EXPECT_GT(glm::length(math::Flat(p)), 12.0f);
}

}  // namespace
}  // namespace wk
