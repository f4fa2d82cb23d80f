// The on-screen joystick: vector shaping, events, release rules, two fingers at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace wk {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Base 200x200 at (100,400): centre (200,500), knob travel 100 px.
        stick = s.Add<Joystick>("Stick", {100, 400}, {200, 200});
        stick->onStart.Subscribe([this] { log += "start "; });
        stick->onMove.Subscribe([this](Vec2 v) { moves.push_back(v); });
        stick->onEnd.Subscribe([this] { log += "end "; });
    }
    // Declared before the scene: tearing the scene down may still raise events into them.
    std::string log;
    std::vector<Vec2> moves;
    test::UiScene s;
    Joystick* stick = nullptr;
    const Vec2 c{200, 500};
};

TEST_F(JoystickTest, VectorIsClampedToTheRimAndPointsUpForUp) {
    struct Case {
        Vec2 at;
        Vec2 expect;
    };
    const Case cases[] = {
        {{250, 500}, {0.5f, 0.0f}},
        {{200, 450}, {0.0f, 0.5f}},   // up the screen is +y
        {{200, 800}, {0.0f, -1.0f}},  // far below: held at the rim
        {{500, 200}, {0.70710678f, 0.70710678f}},
    };
    s.ui->PointerDown(0, c);
    for (const Case& k : cases) {
        s.ui->PointerMove(0, k.at);
        EXPECT_NEAR(stick->value().x, k.expect.x, 1e-5f) << k.at.x << "," << k.at.y;
        EXPECT_NEAR(stick->value().y, k.expect.y, 1e-5f) << k.at.x << "," << k.at.y;
        EXPECT_LE(glm::length(stick->value()), 1.0f + 1e-6f);
    }
    const Vec2 knob = stick->knobPosition();
    EXPECT_NEAR(knob.x, 200 + 70.710678f, 1e-3f);
    EXPECT_NEAR(knob.y, 500 - 70.710678f, 1e-3f);
    s.ui->PointerUp(0, {500, 200});
    EXPECT_EQ(log, "start end ");
    EXPECT_EQ(stick->value(), Vec2(0.0f));
}

TEST_F(JoystickTest, DeadZoneReadsZeroThenGrowsFromZero) {
    stick->deadZone = 0.2f;
    s.ui->PointerDown(0, {210, 500});  // 0.1 of the radius
    EXPECT_EQ(stick->value(), Vec2(0.0f));
    s.ui->PointerMove(0, {260, 500});  // 0.6 → (0.6-0.2)/0.8
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-5f);
    s.ui->PointerMove(0, {400, 500});
    EXPECT_NEAR(stick->value().x, 1.0f, 1e-5f);
}

TEST_F(JoystickTest, ForceReleaseRaisesOnEndOnce) {
    s.ui->PointerDown(0, {250, 500});
    stick->ForceRelease();
    stick->ForceRelease();
    EXPECT_EQ(log, "start end ");
    EXPECT_FALSE(stick->isHeld());
    s.ui->PointerMove(0, {300, 500});  // the finger is still down, but the drag is over
    s.ui->PointerUp(0, {300, 500});
    EXPECT_EQ(log, "start end ");
    EXPECT_EQ(moves.size(), 1u);

    s.ui->PointerDown(0, {250, 500});  // a fresh press starts again
    EXPECT_EQ(log, "start end start ");
}

TEST_F(JoystickTest, DeactivationEndsTheDrag) {
    s.ui->PointerDown(0, {250, 500});
    stick->gameObject().SetActive(false);
    EXPECT_EQ(log, "start end ");
}

TEST_F(JoystickTest, KeyboardAxesDriveItUntilAFingerTakesOver) {
    stick->SetKeyboardAxes({1, 1});
    EXPECT_NEAR(stick->value().x, 0.70710678f, 1e-5f);  // diagonals are normalised
    EXPECT_EQ(log, "start ");
    s.ui->PointerDown(0, {200, 450});  // the finger wins, without a second start
    EXPECT_NEAR(stick->value().y, 0.5f, 1e-5f);
    stick->SetKeyboardAxes({-1, 0});
    EXPECT_NEAR(stick->value().y, 0.5f, 1e-5f);
    s.ui->PointerUp(0, {200, 450});  // keys still held: they carry on
    EXPECT_NEAR(stick->value().x, -1.0f, 1e-5f);
    stick->SetKeyboardAxes({0, 0});
    EXPECT_EQ(log, "start end ");
}

TEST_F(JoystickTest, OneFingerOnTheStickAnotherOnAButtonThroughInput) {
    s.engine.AddSystem(std::make_unique<InputSystem>());
    auto* bite = s.Add<Button>("Bite", {1000, 500}, {150, 150});
    int bites = 0;
    bite->onClick.Subscribe([&] { ++bites; });

    Input::FeedTouch(0, TouchPhase::Began, c);
    s.engine.Step(0.02f);
    Input::FeedTouch(0, TouchPhase::Moved, {300, 500});
    Input::FeedTouch(1, TouchPhase::Began, {1050, 550});
    s.engine.Step(0.02f);
    EXPECT_NEAR(stick->value().x, 1.0f, 1e-5f);
    EXPECT_TRUE(bite->isPressed());
    Input::FeedTouch(1, TouchPhase::Ended, {1050, 550});
    Input::FeedTouch(0, TouchPhase::Moved, {200, 400});
    s.engine.Step(0.02f);
    EXPECT_EQ(bites, 1);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->value().y, 1.0f, 1e-5f);
    // The stick's finger leaving the base keeps the drag (the knob stays at the rim).
    Input::FeedTouch(0, TouchPhase::Moved, {700, 500});
    s.engine.Step(0.02f);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->value().x, 1.0f, 1e-5f);
    Input::FeedTouch(0, TouchPhase::Ended, {700, 500});
    s.engine.Step(0.02f);
    EXPECT_EQ(log, "start end ");
    EXPECT_EQ(bites, 1);
}

}  // namespace
}  // namespace wk
