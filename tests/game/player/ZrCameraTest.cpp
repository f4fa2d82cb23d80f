// The camera: the end of the opening lets the animal move, a drag swings the camera round
// the animal and it springs back, the joystick blocks both, the view switch, and the
// shake's return to rest.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/player/CameraLookAt.h"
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
    // The opening is put back to unfinished by hand and then started through the session's event,
    // whose true argument selects the online opening, so a test begins from a state the game
    // itself reaches.
    CameraScene() : PlayerTestScene(PlayerRigSpec{}, "Terrain", true) {
        player->isCameraRotationComplete = false;
        session->onInitPlayer.Raise(true);
        // The opening test shows the animal still held at 0.2 s and free at 0.3 s, so this wait
        // just outlasts the opening.
        Seconds(0.3f);
    }
    // Zero means the camera is at rest in the back view, and the drag tests read any larger value
    // as how far it has swung.
    float DistanceFromBackView() const {
        return math::Distance(zrCamera->transform().localPosition(), zrCamera->targetPos);
    }
    // The press gets a frame of its own at x = 400, so movement is measured from there. Positions
    // are absolute: Drag(10, 10) ends at x = 500. The button is left down, and a caller that wants
    // the spring back must release it.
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
    // Called before the opening begins. Whatever state this leaves, the event that follows must
    // still put the camera in kCameraStarting.
    s.zrCamera->SwitchCamera();
    s.session->onInitPlayer.Raise(true);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraStarting);
    s.zrCamera->SwitchCamera();  // nothing during the opening
    EXPECT_EQ(s.zrCamera->state, CS::kCameraStarting);
    // The two waits bracket the quarter second: at 0.2 s a full forward Move leaves the animal
    // idle, at 0.3 s the same Move makes it run.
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

// An offline game's opening just begun: the camera carries the path flight as well.
struct OfflineOpeningScene : PlayerTestScene {
    CameraLookAt* lookAt = nullptr;
    // The step between adding CameraLookAt and raising the event gives the new component a frame
    // in the engine first. Raising false selects the offline opening.
    OfflineOpeningScene() : PlayerTestScene(PlayerRigSpec{}, "Terrain", true) {
        lookAt = zrCamera->gameObject().AddComponent<CameraLookAt>();
        Step();
        player->isCameraRotationComplete = false;
        session->onInitPlayer.Raise(false);
    }
    PathFollower* mover() const { return lookAt->pathFollower.get(); }
};

TEST(ZrCameraOpening, OfflineTheFlightStartsAfterOneAndAHalfSecondsFromBesideTheAnimalsHead) {
    OfflineOpeningScene s;
    ASSERT_NE(s.mover(), nullptr);
    EXPECT_FALSE(s.zrCamera->enabled()) << "the flight owns the camera";
    // The waits add up to 1.44 s and then 1.54 s, so the start of the flight is pinned to a narrow
    // window around 1.5 s.
    s.Seconds(1.44f);
    EXPECT_FALSE(s.mover()->isMoving());
    s.Seconds(0.1f);
    ASSERT_TRUE(s.mover()->isMoving());

    // The path is laid out in the animal's space, turned to its side.
    const Transform& path = s.lookAt->pathContainer->transform();
    // With the animal as parent, the offsets checked below are relative to it and hold wherever it
    // stands or faces.
    EXPECT_EQ(path.parent(), &s.player->transform());
    EXPECT_LT(math::Distance(path.localPosition(), Vec3{-0.06399586f, 2.068001f, 1.22649f}), 1e-4f);
    // The angle between the two rotations is compared, not Euler components, because one rotation
    // can be written as several Euler triples.
    EXPECT_LT(math::Angle(path.localRotation(), math::Euler(0.0f, -92.76189f, 0.0f)), 0.01f);
    EXPECT_EQ(path.localScale(), Vec3{1.0f});
}

TEST(ZrCameraOpening, OfflineOpeningEndsAfterTheFlightAndThenTheAnimalMoves) {
    OfflineOpeningScene s;
    float t = 0.0f;
    // Each frame tries to steer and must find the animal idle. The 30 s limit turns an opening
    // that does not end into a failed assertion instead of an endless loop.
    for (; t < 30.0f && !s.player->isCameraRotationComplete; t += test::kStep) {
        s.player->Move(Vec2{0.0f, 12.0f});
        ASSERT_EQ(s.player->state, Constants::PlayerState::kPlayerIdle) << "still in the opening at " << t << " s";
        s.Step();
    }
    ASSERT_TRUE(s.player->isCameraRotationComplete) << "the opening never ended";
    EXPECT_GT(t, 1.5f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraBack);
    // Control of the camera passes back here: the flight had ZrCamera disabled, and now
    // CameraLookAt is the one switched off.
    EXPECT_TRUE(s.zrCamera->enabled());
    EXPECT_FALSE(s.lookAt->enabled());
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
    // The drag turns 30 degrees, which moves the camera in a straight line by at most 2 sin 15°,
    // about 0.52, of the radius.
    EXPECT_GT(s.DistanceFromBackView(), 2.0f);
    EXPECT_NEAR(math::Distance(s.zrCamera->transform().position(), centre), radius, 1e-3f) << "an orbit";
    Input::FeedMouseButton(0, false);
    s.Seconds(3.0f);
    EXPECT_FALSE(s.zrCamera->shouldRevert);
    // The spring back is only required to come close to rest, hence a looser limit than the 1e-4
    // used after the opening.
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
    // No frame runs between releasing the button and taking the joystick, so the spring back has
    // had no time to begin and the swing measured next is the full one.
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
    // Had this call been accepted, the target would no longer be the top view.
    s.zrCamera->SwitchCamera();  // a switch in progress ignores another
    EXPECT_EQ(s.zrCamera->targetState, CS::kCameraTop);
    s.Seconds(4.0f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraTop);
    // Exact equality requires the ease to finish on the target position itself, not merely near
    // it.
    EXPECT_EQ(s.zrCamera->transform().localPosition(), s.zrCamera->topTargetPos);
    s.zrCamera->SwitchCamera();
    s.Seconds(4.0f);
    EXPECT_EQ(s.zrCamera->state, CS::kCameraBack);
    EXPECT_LT(s.DistanceFromBackView(), 1e-4f);
}

TEST(ZrCameraMath, ClampAngleWrapsOnceThenClamps) {
    // One turn is added or taken off first: -370 + 360 = -10 and 400 - 360 = 40, both inside the
    // limits. 120 needs no turn and is cut to 90.
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(-370.0f, -90.0f, 90.0f), -10.0f);
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(400.0f, -90.0f, 90.0f), 40.0f);
    EXPECT_FLOAT_EQ(ZrCamera::ClampAngle(120.0f, -90.0f, 90.0f), 90.0f);
}

TEST(CameraShakeTest, TheShakePlaysOnceAndReturnsToRest) {
    // Declared before the engine, so it is destroyed after it and outlives the objects the engine
    // holds.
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
    // Thirty steps of 0.02 s give the shake 0.6 s to finish and fall back to Rest with no further
    // call.
    for (int i = 0; i < 30; ++i) engine.Step(0.02f);
    EXPECT_EQ(animator->currentStateName(), "Rest");
}

}  // namespace
}  // namespace wk
