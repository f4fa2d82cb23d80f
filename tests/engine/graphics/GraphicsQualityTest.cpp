// What the renderer makes of the game's quality settings, and the one-run override.
#include <gtest/gtest.h>

#include "engine/core/QualitySettings.h"
#include "engine/graphics/GraphicsQuality.h"

namespace wk {
namespace {

// The settings and the override are static, so a value left by one test would leak into the next.
// The destructor puts them back after each test, even a failed one; -1 means no override.
class GraphicsQualityTest : public ::testing::Test {
protected:
    ~GraphicsQualityTest() override {
        GraphicsQuality::levelOverride = -1;
        QualitySettings::shadowDistance = 50.0f;
        QualitySettings::masterTextureLimit = 0;
        QualitySettings::smoothEdges = false;
    }
};

TEST_F(GraphicsQualityTest, TheGamesShadowDistancesGiveItsThreeLevels) {
    const struct {
        float distance;
        ShadowQuality expected;
    } cases[] = {{50.0f, ShadowQuality::High}, {25.0f, ShadowQuality::Low}, {0.0f, ShadowQuality::Off}};
    // No override is active here, so the level comes from the shadow distance alone.
    for (const auto& c : cases) {
        QualitySettings::shadowDistance = c.distance;
        EXPECT_EQ(GraphicsQuality::shadowQuality(), c.expected) << c.distance;
    }
}

TEST_F(GraphicsQualityTest, AOneRunOverrideWinsOverWhatTheGameApplies) {
    const struct {
        int level;
        ShadowQuality expected;
        float distance;
        int divisor;
    } cases[] = {{0, ShadowQuality::High, 50.0f, 1}, {1, ShadowQuality::Low, 25.0f, 2}, {2, ShadowQuality::Off, 0.0f, 4}};
    for (const auto& c : cases) {
        GraphicsQuality::levelOverride = c.level;
        // The game writes its stored level at session start; the override must still hold.
        QualitySettings::shadowDistance = 50.0f - c.distance;
        // The settings are written in reverse order of the levels. At level 0 they say distance 0
        // and limit 2, while the override must still give 50 and a divisor of 1; levels 0 and 2
        // are the ones that tell the two sources apart.
        QualitySettings::masterTextureLimit = 2 - c.level;
        EXPECT_EQ(GraphicsQuality::shadowQuality(), c.expected) << "level " << c.level;
        EXPECT_FLOAT_EQ(GraphicsQuality::shadowDistance(), c.distance);
        // The divisor doubles with each level: 1, 2, 4.
        EXPECT_EQ(GraphicsQuality::textureDivisor(), c.divisor);
    }
    // Lifting the override must bring the settings back into force at once, with no cached level
    // left over.
    GraphicsQuality::levelOverride = -1;
    QualitySettings::shadowDistance = 25.0f;
    EXPECT_EQ(GraphicsQuality::shadowQuality(), ShadowQuality::Low) << "without an override the settings rule";
}

TEST_F(GraphicsQualityTest, OnlyHighQualitySmoothsOrganicShapesAndEdges) {
    // Smooth shapes depend on the level alone, while edge smoothing needs level 0 and the request
    // together. The second case, level 0 without a request, separates the two.
    const struct {
        int level;
        bool smoothEdges;  // asked for
        bool smooth;
        AntiAliasing aa;
    } cases[] = {{0, true, true, AntiAliasing::Fxaa},  {0, false, true, AntiAliasing::None},
                 {1, true, false, AntiAliasing::None}, {2, true, false, AntiAliasing::None}};
    for (const auto& c : cases) {
        GraphicsQuality::levelOverride = c.level;
        QualitySettings::smoothEdges = c.smoothEdges;
        EXPECT_EQ(GraphicsQuality::smoothShading(), c.smooth) << "level " << c.level;
        EXPECT_EQ(GraphicsQuality::antiAliasing(), c.aa) << "level " << c.level << " asked " << c.smoothEdges;
    }
    // The game's own settings pick the same way without an override.
    GraphicsQuality::levelOverride = -1;
    QualitySettings::shadowDistance = 0.0f;
    EXPECT_FALSE(GraphicsQuality::smoothShading());
    // smoothEdges is still true from the last case of the loop, so restoring the distance is
    // enough to bring Fxaa back.
    QualitySettings::shadowDistance = 50.0f;
    EXPECT_EQ(GraphicsQuality::antiAliasing(), AntiAliasing::Fxaa);
}

}  // namespace
}  // namespace wk
