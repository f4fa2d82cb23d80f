// The offline opening with the game's camera rig: one continuous flight round the animal
// that ends in the back view behind it, and the animal can move a few seconds after it
// is set up.
#include <gtest/gtest.h>

#include "game/player/CameraSpringArm.h"
#include "game/scenes/FollowCameraRig.h"
#include "game/player/ZrCamera.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

TEST(FollowCameraRigOpening, OneContinuousFlightEndsBehindTheAnimalAndHandsOverWithinSixSeconds) {
    PlayerTestScene s;
    GameObject* camObject = s.engine.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* camera = camObject->AddComponent<Camera>();
    FollowCameraRig::Add(s.engine, *camera);
    s.Step();
    // The action bridge listens at its start, before this camera existed: stand in for it.
    ScopedConnection handOver = camObject->GetComponent<ZrCamera>()->onCameraRotationComplete.Subscribe(
        [&s] { s.player->CameraRotationComplete(); });
    s.player->isCameraRotationComplete = false;
    s.session->InitializeItems(s.player, false);

    float seconds = 0.0f;
    float largestJump = 0.0f;  // metres the camera moved in one frame
    float largestTurn = 0.0f;  // degrees it turned in one frame
    Vec3 last = camObject->transform().position();
    Quat lastRot = camObject->transform().rotation();
    s.Step();  // the set-up frame places the camera at the start of the flight
    last = camObject->transform().position();
    lastRot = camObject->transform().rotation();
    while (!s.player->IsCameraRotationComplete() && seconds < 20.0f) {
        s.Step();
        seconds += test::kStep;
        largestJump = std::max(largestJump, math::Distance(camObject->transform().position(), last));
        largestTurn = std::max(largestTurn, math::Angle(camObject->transform().rotation(), lastRot));
        last = camObject->transform().position();
        lastRot = camObject->transform().rotation();
    }
    EXPECT_LT(seconds, 6.5f) << "control came too late";
    EXPECT_GT(seconds, 1.5f);
    EXPECT_LT(largestJump, 0.4f) << "the flight cut";
    EXPECT_LT(largestTurn, 6.0f);
    // A few frames more: the view settles behind the animal without another cut.
    for (int i = 0; i < 30; ++i) {
        s.Step();
        largestJump = std::max(largestJump, math::Distance(camObject->transform().position(), last));
        last = camObject->transform().position();
    }
    EXPECT_LT(largestJump, 0.4f);
    const Vec3 local = s.player->transform().InverseTransformPoint(camObject->transform().position());
    EXPECT_LT(local.z, -6.0f);
    EXPECT_GT(local.y, 3.0f);
}

}  // namespace
}  // namespace wk
