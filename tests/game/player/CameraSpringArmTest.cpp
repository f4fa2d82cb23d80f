// The presented follow camera: pulled in when something stands between it and the
// animal and eased back out after, kept above the terrain, and not swung by the
// animal's sudden upright snap.
#include <gtest/gtest.h>

#include "game/player/CameraSpringArm.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

// The player on a layer of its own, as in the game.
PlayerRigSpec OwnLayer() {
    PlayerRigSpec spec;
    spec.layer = 9;
    return spec;
}

// The online opening has ended and the camera sits in the back view, 9 m behind.
struct ArmScene : PlayerTestScene {
    CameraSpringArm* arm = nullptr;
    ArmScene() : PlayerTestScene(OwnLayer(), "Terrain", true) {
        arm = camera->gameObject().AddComponent<CameraSpringArm>();
        arm->blockingLayers = Layers::kAll;
        arm->groundLayers = Layers::kAll;
        player->isCameraRotationComplete = false;
        session->onInitPlayer.Raise(true);
        Seconds(0.5f);
    }
    Vec3 Pivot() const { return player->transform().Find("AttackCheckCollider")->position(); }
    float ArmLength() const { return math::Distance(camera->transform().position(), Pivot()); }
};

TEST(CameraSpringArm, PullsInAtOnceWhenATrunkBlocksTheViewAndEasesBackOut) {
    ArmScene s;
    const float free = s.ArmLength();
    EXPECT_GT(free, 8.0f);
    EXPECT_EQ(s.arm->counters().blocked, 0);

    // A thick trunk between the camera and the animal.
    GameObject* trunk = s.engine.CreateObject("Trunk");
    trunk->transform().SetPosition(Vec3{0.0f, 2.0f, -4.0f});
    trunk->AddComponent<BoxCollider>(Vec3{2.0f, 8.0f, 1.0f});
    s.Step();
    s.Step();
    EXPECT_LT(s.ArmLength(), 4.0f);
    const long long blockedWhileTrunk = s.arm->counters().blocked;
    EXPECT_LE(blockedWhileTrunk, 1);  // at most the frame the trunk appeared in

    Object::Destroy(trunk);
    s.Step();
    const float justFreed = s.ArmLength();
    EXPECT_LT(justFreed, free - 1.0f) << "the arm should ease out, not jump";
    s.Seconds(3.0f);
    EXPECT_NEAR(s.ArmLength(), free, 0.2f);
    // The rules kept their own pose all along.
    EXPECT_LT(math::Distance(s.zrCamera->transform().localPosition(), s.zrCamera->targetPos), 0.3f);
}

TEST(CameraSpringArm, NeverEndsInsideABankRisingBehindTheAnimal) {
    ArmScene s;
    // A bank behind the animal whose top is above the camera's place (z -30 to -6).
    s.MakeGround("Terrain", Vec3{0.0f, 6.0f, -18.0f}, Vec3{40.0f, 12.0f, 24.0f});
    s.Steps(3);
    const Vec3 cam = s.camera->transform().position();
    EXPECT_FALSE(cam.z < -6.0f && cam.y < 6.0f) << "inside the bank at " << cam.z << ", " << cam.y;
    EXPECT_EQ(s.arm->counters().underTerrain, 0);
    EXPECT_LE(s.arm->counters().blocked, 1);
}

TEST(CameraSpringArm, AnUprightSnapOfTheAnimalDoesNotSwingTheView) {
    ArmScene s;
    Transform& root = s.player->transform();
    // The animal tilted on a slope...
    root.SetRotation(math::Euler(25.0f, 0.0f, 10.0f));
    s.Seconds(1.0f);
    const Quat before = s.camera->transform().rotation();
    const Vec3 at = s.camera->transform().position();
    // ...and set upright at once, as the slope rule does when the ground ray misses.
    root.SetRotation(math::Euler(0.0f, 0.0f, 0.0f));
    s.Step();
    EXPECT_LT(math::Angle(s.camera->transform().rotation(), before), 3.0f);
    EXPECT_LT(math::Distance(s.camera->transform().position(), at), 0.5f);
}

}  // namespace
}  // namespace wk
