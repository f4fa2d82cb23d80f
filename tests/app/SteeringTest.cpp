// The stick both pilots hold to turn toward a point: full turn from 25 degrees off,
// the pilot's own slow pace past 70, the height of the target ignored, and nothing
// (let go) at the target or without a heading.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/autopilot/Steering.h"

namespace wk {
namespace {

struct SteerCase {
    const char* what;
    Vec3 forward;
    Vec3 target;
    std::optional<Vec2> stick;
};

TEST(SteeringTest, StickTowardsTurnsAndSlowsAsAPlayerWould) {
    constexpr float kSpeed = 0.8f;
    constexpr float kSharp = 0.25f;
    const float ten = glm::radians(10.0f);
    const SteerCase cases[] = {
        {"straight ahead", {0, 0, 1}, {0, 0, 10}, Vec2{0.0f, kSpeed}},
        {"ten degrees right", {0, 0, 1}, {10 * std::sin(ten), 0, 10 * std::cos(ten)}, Vec2{0.4f, kSpeed}},
        {"ten degrees left", {0, 0, 1}, {-10 * std::sin(ten), 0, 10 * std::cos(ten)}, Vec2{-0.4f, kSpeed}},
        {"45 degrees: full turn, still at speed", {0, 0, 1}, {10, 0, 10}, Vec2{1.0f, kSpeed}},
        {"90 degrees left: full turn at the sharp pace", {0, 0, 1}, {-10, 0, 0}, Vec2{-1.0f, kSharp}},
        {"behind: the sharp pace", {0, 0, 1}, {1, 0, -10}, Vec2{1.0f, kSharp}},
        {"a target high above is steered to on the ground", {0, 0, 1}, {0, 40, 10}, Vec2{0.0f, kSpeed}},
        {"a nose-up heading counts on the ground", {0, 0.8f, 1}, {0, 0, 10}, Vec2{0.0f, kSpeed}},
        {"within half a metre: let go", {0, 0, 1}, {0.3f, 25, 0.3f}, std::nullopt},
        {"no heading on the ground: let go", {0, 1, 0}, {0, 0, 10}, std::nullopt},
    };
    for (const SteerCase& c : cases) {
        const std::optional<Vec2> stick = StickTowards(Vec3{0.0f}, c.forward, c.target, kSpeed, kSharp);
        ASSERT_EQ(stick.has_value(), c.stick.has_value()) << c.what;
        if (!stick) continue;
        EXPECT_NEAR(stick->x, c.stick->x, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(stick->y, c.stick->y) << c.what;
    }
}

// Where the animal stands matters, not only where it faces.
TEST(SteeringTest, StickTowardsMeasuresFromTheAnimal) {
    const std::optional<Vec2> stick = StickTowards({100, 0, 100}, {0, 0, 1}, {100, 0, 90}, 1.0f, 0.3f);
    ASSERT_TRUE(stick.has_value());
    EXPECT_FLOAT_EQ(stick->y, 0.3f) << "the target is behind the animal";
    EXPECT_FALSE(StickTowards({100, 0, 100}, {0, 0, 1}, {100.2f, 0, 100}, 1.0f, 0.3f).has_value());
}

}  // namespace
}  // namespace wk
