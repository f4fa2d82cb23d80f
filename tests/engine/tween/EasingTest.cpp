// Easing curves: pinned ends and the shapes in between.
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace wk {
namespace {

// Checks easing results at fixed points and by sampling. A constant table pairs curves with their
// value at half time; one test walks it for the ends and the midpoint, another walks it again for
// a steady rise but skips three curves, and the last samples those three for their highest and
// lowest values. Evaluate gets a curve and a time and nothing else, so the tests can run in any
// order.
struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;  // value at t = 0.5
};

// The usual formulas give these values: InCubic is 0.5 cubed, 0.125, and OutCubic mirrors it as 1
// - 0.125 = 0.875. A new curve goes unchecked here until it has a row.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.5f},          {"InSine", Ease::InSine, 0.29289f},
    {"OutSine", Ease::OutSine, 0.70711f},    {"InOutSine", Ease::InOutSine, 0.5f},
    {"InQuad", Ease::InQuad, 0.25f},         {"OutQuad", Ease::OutQuad, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.5f},    {"InCubic", Ease::InCubic, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.875f},    {"InOutCubic", Ease::InOutCubic, 0.5f},
    {"OutBack", Ease::OutBack, 1.0877f},     {"OutElastic", Ease::OutElastic, 1.0156f},
    {"OutBounce", Ease::OutBounce, 0.7656f},
};

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kCases) {
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        // Exact equality: a formula that lands at 0.999999 fails, while the midpoint has a
        // tolerance.
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-3f) << c.name;
        // Outside the range the ends hold.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(EasingTest, PlainCurvesRiseSteadilyAndStayInRange) {
    for (const EaseCase& c : kCases) {
        // The first two rise above 1 and the bounce falls back between hops, so the checks below
        // would fail for them.
        if (c.ease == Ease::OutBack || c.ease == Ease::OutElastic || c.ease == Ease::OutBounce) continue;
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = Easing::Evaluate(c.ease, static_cast<float>(i) / 100.0f);
            ASSERT_GE(v, last) << c.name << " at " << i;
            ASSERT_LE(v, 1.0f) << c.name;
            last = v;
        }
    }
}

TEST(EasingTest, OvershootingCurvesOvershootAndBounceStaysUnderOne) {
    float backMax = 0.0f, elasticMax = 0.0f, bounceMax = 0.0f, bounceMin = 1.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        backMax = std::max(backMax, Easing::Evaluate(Ease::OutBack, t));
        elasticMax = std::max(elasticMax, Easing::Evaluate(Ease::OutElastic, t));
        bounceMax = std::max(bounceMax, Easing::Evaluate(Ease::OutBounce, t));
        bounceMin = std::min(bounceMin, Easing::Evaluate(Ease::OutBounce, t));
    }
    // The midpoint, 1.0877, already passes this bound; for the elastic curve 1.0156 does not reach
    // 1.1, so its peak must come from another sample.
    EXPECT_GT(backMax, 1.05f);
    EXPECT_GT(elasticMax, 1.1f);
    EXPECT_LE(bounceMax, 1.0f);
    EXPECT_GE(bounceMin, 0.0f);
}

}  // namespace
}  // namespace wk
