#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace wk {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.z, want.z, kEps);
}

// Creatures turn toward where they want to go by a share of the angle per frame: the turn
// must follow the arc (not the chord), stay of length 1, and survive a zero direction.
TEST(SlerpDirection, TurnsAlongTheArcByTheShareOfTheAngle) {
    const Vec3 x{1.0f, 0.0f, 0.0f};
    const Vec3 z{0.0f, 0.0f, 1.0f};
    const float h = std::sqrt(0.5f);
    ExpectNear(math::SlerpDirection(x, z, 0.0f), x);
    ExpectNear(math::SlerpDirection(x, z, 1.0f), z);
    ExpectNear(math::SlerpDirection(x, z, 0.5f), Vec3{h, 0.0f, h});
    // Lengths of the inputs do not matter; the answer is a direction.
    ExpectNear(math::SlerpDirection(x * 5.0f, z * 0.1f, 0.5f), Vec3{h, 0.0f, h});
    // Shares beyond the ends stop at them.
    ExpectNear(math::SlerpDirection(x, z, 3.0f), z);
}

TEST(SlerpDirection, AZeroDirectionGivesTheOtherOne) {
    const Vec3 x{1.0f, 0.0f, 0.0f};
    ExpectNear(math::SlerpDirection(Vec3{0.0f}, x * 2.0f, 0.3f), x);
    ExpectNear(math::SlerpDirection(x * 2.0f, Vec3{0.0f}, 0.3f), x);
}

}  // namespace
}  // namespace wk
