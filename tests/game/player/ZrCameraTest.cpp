// The camera: the end of the opening lets the animal move, a drag swings the camera round
// the animal and it springs back, the joystick blocks both, the view switch, and the
// shake's return to rest.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerRig.h"
#include "game/player/ZrCamera.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using CS = Constants::CameraState;
using test::PlayerTestScene;

// A scene whose online opening has ended: the camera sits in the back view.
struct CameraScene : PlayerTestScene {
    CameraScene() : PlayerTestScene(PlayerRigSpec{}, "Terrain", true) {
        player->isCameraRotationComplete = false;
        session->onInitPlayer.Raise(true);
        Seconds(0.3f);
    }
    float DistanceFromBackView() const {
        return math::Distance(zrCamera->transform().localPosition(), zrCamera->targetPos);
    }
    void Drag(float dx, int frames) {
        Input::FeedMouseMove(Vec2{400.0f, 300.0f});
        Input::FeedMouseButton(0, true);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Input::FeedMouseMove(Vec2{400.0f + dx * static_cast<float>(i), 300.0f});
            Step();
        }
    }
};

TEST(ZrCameraOpening, OnlineOpeningEndsAfterAQuarterSecondAndThenTheAnimalMoves) {
    PlayerTestScene s(PlayerRigSpec{}, "Terrain", true);
    s.player->isCameraRotationComplete = false;
    s.zrCamera->SwitchCamera();
    s.session->onInitPlayer.Raise(true);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraStarting);
    s.zrCamera->SwitchCamera();  // nothing during the opening
    EXPECT_EQ(s.zrCamera->state, CS::kCameraStarting);
    s.Seconds(0.2f);
    s.player->Move(Vec2{0.0f, 12.0f});
    EXPECT_EQ(s.player->state, Constants::PlayerState::kPlayerIdle);
    s.Seconds(0.1f);
    EXPECT_TRUE(s.player->isCameraRotationComplete);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraBack);
    EXPECT_LT(math::Distance(s.zrCamera->transform().localPosition(), s.zrCamera->targetPos), 1e-4f);
    s.player->Move(Vec2{0.0f, 12.0f});
    EXPECT_EQ(s.player->state, Constants::PlayerState::kPlayerRunning);
}

TEST(ZrCameraDrag, ADragSwingsTheCameraRoundTheAnimalAndItSpringsBack) {
    CameraScene s;
    ASSERT_EQ(s.zrCamera->state, CS::kCameraBack);
    const Vec3 centre = s.zrCamera->target->transform().position();
    const float radius = math::Distance(s.zrCamera->transform().position(), centre);
    s.Drag(10.0f, 10);  // 100 pixels at 0.3 degrees each
    EXPECT_TRUE(s.zrCamera->shouldRevert);
    EXPECT_GT(s.DistanceFromBackView(), 2.0f);
    EXPECT_NEAR(math::Distance(s.zrCamera->transform().position(), centre), radius, 1e-3f) << "an orbit";
    Input::FeedMouseButton(0, false);
    s.Seconds(3.0f);
    EXPECT_FALSE(s.zrCamera->shouldRevert);
    EXPECT_LT(s.DistanceFromBackView(), 0.05f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraBack) << "dragging never changes the view state";
}

TEST(ZrCameraDrag, WhileTheJoystickIsHeldADragDoesNotTurnAndTheCameraDoesNotSpringBack) {
    CameraScene s;
    s.session->isUsingControls = true;
    s.Drag(10.0f, 10);
    EXPECT_LT(s.DistanceFromBackView(), 1e-4f);
    Input::FeedMouseButton(0, false);

    s.session->isUsingControls = false;
    s.Drag(10.0f, 10);
    Input::FeedMouseButton(0, false);
    s.session->isUsingControls = true;
    const float swung = s.DistanceFromBackView();
    s.Seconds(2.0f);
    EXPECT_NEAR(s.DistanceFromBackView(), swung, 1e-4f);
    s.session->isUsingControls = false;
    s.Seconds(3.0f);
    EXPECT_LT(s.DistanceFromBackView(), 0.05f);
}

TEST(ZrCameraDrag, NoDragWhileTheSessionIsPaused) {
    CameraScene s;
    s.session->state = Constants::GameState::kGameStatePaused;
    s.Drag(10.0f, 10);
    EXPECT_LT(s.DistanceFromBackView(), 1e-4f);
}

TEST(ZrCameraView, SwitchEasesToTheTopViewAndBack) {
    CameraScene s;
    s.zrCamera->SwitchCamera();
    EXPECT_EQ(s.zrCamera->state, CS::kCameraRotating);
    s.zrCamera->SwitchCamera();  // a switch in progress ignores another
    EXPECT_EQ(s.zrCamera->targetState, CS::kCameraTop);
    s.Seconds(4.0f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraTop);
    EXPECT_EQ(s.zrCamera->transform().localPosition(), s.zrCamera->topTargetPos);
    s.zrCamera->SwitchCamera();
    s.Seconds(4.0f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraBack);
    EXPECT_LT(s.DistanceFromBackView(), 1e-4f);
}

TEST(ZrCameraMath, ClampAngleWrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(-370.0f, -90.0f, 90.0f), -10.0f);
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(400.0f, -90.0f, 90.0f), 40.0f);
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(120.0f, -90.0f, 90.0f), 90.0f);
}

TEST(CameraShakeTest, TheShakePlaysOnceAndReturnsToRest) {
    test::TempPrefs prefs;
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>());
    GameObject* cam = engine.CreateObject("Main Camera");
    auto* animator = cam->AddComponent<Animator>(BuildCameraShakeAnimatorController());
    auto* shake = cam->AddComponent<CameraShake>();
    engine.Step(0.02f);
    ASSERT_EQ(animator->currentStateName(), "Rest");
    shake->ShakeCamera();
    engine.Step(0.02f);
    EXPECT_EQ(animator->currentStateName(), "Shake");
    for (int i = 0; i < 30; ++i) engine.Step(0.02f);
    EXPECT_EQ(animator->currentStateName(), "Rest");
}

}  // namespace
}  // namespace wk
