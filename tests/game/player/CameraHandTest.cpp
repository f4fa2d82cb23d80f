// The follow camera under hand play: the mouse orbits with its right button too and also
// while the keys steer, and a moving animal turns toward where the swung camera looks.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/player/ZrCamera.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

struct HandCameraScene : PlayerTestScene {
    HandCameraScene() : PlayerTestScene(PlayerRigSpec{}, "Terrain", true) {
        player->isCameraRotationComplete = false;
        session->onInitPlayer.Raise(true);
        Seconds(0.3f);
    }
    float CameraYawOffBack() const {
        const Vec3 look = zrCamera->transform().localRotation() * math::kForward;
        return std::atan2(look.x, look.z) * math::kRad2Deg;
    }
    void Drag(int button, float dx, int frames) {
        Input::FeedMouseMove(Vec2{400.0f, 300.0f});
        Input::FeedMouseButton(button, true);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Input::FeedMouseMove(Vec2{400.0f + dx * static_cast<float>(i), 300.0f});
            Step();
        }
        Input::FeedMouseButton(button, false);
    }
};

TEST(HandCamera, EitherMouseButtonOrbitsAlsoWhileTheKeysSteer) {
    struct Case {
        int button;
        bool keysHeld;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
        HandCameraScene s;
        Joystick* stick = s.engine.CreateObject("Stick")->AddComponent<Joystick>();
        s.session->joystick = stick;
        if (c.keysHeld) {
            stick->SetKeyboardAxes(Vec2{0.0f, 0.0f});
            stick->SetKeyboardAxes(Vec2{0.1f, 0.0f});  // a turn key held: the stick is worked by keys
            s.session->isUsingControls = true;
        }
        s.Drag(c.button, 10.0f, 10);  // 100 pixels at 0.3 degrees each
        EXPECT_GT(std::abs(s.CameraYawOffBack()), 20.0f) << "button " << c.button << (c.keysHeld ? " with keys" : "");
    }
}

TEST(HandCamera, AMovingAnimalTurnsTowardTheSwungViewWhileTheViewHoldsStill) {
    HandCameraScene s;
    s.Drag(0, 10.0f, 10);
    const float off = s.CameraYawOffBack();
    ASSERT_GT(std::abs(off), 20.0f);
    const float viewYaw = s.zrCamera->transform().eulerAngles().y;
    const float animalYaw = s.player->transform().eulerAngles().y;
    s.session->isUsingControls = true;  // the stick held forward: no spring back
    s.player->Move(Vec2{0.0f, 12.0f});
    s.Seconds(1.0f);
    EXPECT_LT(std::abs(s.CameraYawOffBack()), 1.0f) << "the camera is behind the animal again";
    EXPECT_NEAR(std::abs(math::DeltaAngle(animalYaw, s.player->transform().eulerAngles().y)), std::abs(off), 2.0f)
        << "the animal turned to where the view looked";
    EXPECT_NEAR(math::DeltaAngle(viewYaw, s.zrCamera->transform().eulerAngles().y), 0.0f, 3.0f) << "the view held";
}

}  // namespace
}  // namespace wk
