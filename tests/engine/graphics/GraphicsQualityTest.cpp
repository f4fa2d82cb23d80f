// What the renderer makes of the game's quality settings, and the one-run override.
#include <gtest/gtest.h>

#include "engine/core/QualitySettings.h"
#include "engine/graphics/GraphicsQuality.h"

namespace wk {
namespace {

// The quality settings are static and outlive a test, so any test that writes them belongs on this
// fixture.
class GraphicsQualityTest : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so one broken test does not disturb the next. An
    // override of -1 means none.
    ~GraphicsQualityTest() override {
        GraphicsQuality::levelOverride = -1;
        QualitySettings::shadowDistance = 50.0f;
        QualitySettings::masterTextureLimit = 0;
        QualitySettings::smoothEdges = false;
    }
};

TEST_F(GraphicsQualityTest, TheGamesShadowDistancesGiveItsThreeLevels) {
    // Only these three distances are pinned down; where the limits between the levels lie is left
    // open.
    const struct {
        float distance;
        ShadowQuality expected;
    } cases[] = {{50.0f, ShadowQuality::High}, {25.0f, ShadowQuality::Low}, {0.0f, ShadowQuality::Off}};
    for (const auto& c : cases) {
        QualitySettings::shadowDistance = c.distance;
        EXPECT_EQ(GraphicsQuality::shadowQuality(), c.expected) << c.distance;
    }
}

TEST_F(GraphicsQualityTest, AOneRunOverrideWinsOverWhatTheGameApplies) {
    // The divisor doubles with each level: 1, 2, 4.
    const struct {
        int level;
        ShadowQuality expected;
        float distance;
        int divisor;
    } cases[] = {
        {0, ShadowQuality::High, 50.0f, 1}, {1, ShadowQuality::Low, 25.0f, 2}, {2, ShadowQuality::Off, 0.0f, 4}};
    for (const auto& c : cases) {
        // The settings are then given the mirrored level. For level 0 they say 0 m and a texture
        // limit of 2, while the override must still yield 50 m and a divisor of 1.
        GraphicsQuality::levelOverride = c.level;
        // The game writes its stored level at session start; the override must still hold.
        QualitySettings::shadowDistance = 50.0f - c.distance;
        QualitySettings::masterTextureLimit = 2 - c.level;
        EXPECT_EQ(GraphicsQuality::shadowQuality(), c.expected) << "level " << c.level;
        EXPECT_FLOAT_EQ(GraphicsQuality::shadowDistance(), c.distance);
        EXPECT_EQ(GraphicsQuality::textureDivisor(), c.divisor);
    }
    // With the override gone, 25 m gives Low, although the last override had shadows off.
    GraphicsQuality::levelOverride = -1;
    QualitySettings::shadowDistance = 25.0f;
    EXPECT_EQ(GraphicsQuality::shadowQuality(), ShadowQuality::Low) << "without an override the settings rule";
}

// Everything the decision needs is passed as an argument, so no fixture has to restore settings.
TEST(DetailCullingTest, SmallThingsGoUnlessTheirShadowIsDrawnOrTheyArePartOfAFigure) {
    // Ratio 0.01: a thing of size 1 is small from 100 m on. Shadows reach 50 m.
    const struct {
        // Small means size / distance below the ratio: 1 / 99 = 0.0101 stays, 1 / 101 = 0.0099
        // goes. A small caster stays while its shadow is drawn, measured to its near side: 50.3 -
        // 0.4 = 49.9 m is within 50. A false alone spares only things that cast, which is why the
        // grass row still goes.
        float size, distance;
        bool casts, alone;
        float shadowDistance;
        bool skipped;
        const char* what;
    } cases[] = {
        {1.0f, 99.0f, false, false, 50.0f, false, "large enough on screen"},
        {1.0f, 101.0f, false, false, 50.0f, true, "grass far off"},
        {1.0f, 101.0f, true, true, 50.0f, true, "a far rock: its shadow is not drawn"},
        {1.0f, 101.0f, true, false, 50.0f, false, "a far animal's leg stays with its body"},
        {1.0f, 101.0f, true, true, 0.0f, true, "a rock with shadows off"},
        {1.0f, 101.0f, true, false, 0.0f, false, "a leg with shadows off"},
        {0.3f, 40.0f, true, true, 50.0f, false, "a pebble whose shadow is drawn"},
        {0.3f, 40.0f, true, true, 0.0f, true, "the same pebble with shadows off"},
        {0.3f, 40.0f, false, true, 50.0f, true, "a pebble that casts nothing"},
        {0.4f, 50.3f, true, true, 50.0f, false, "its near side is still within the shadow distance"},
        {0.4f, 61.0f, true, true, 50.0f, true, "wholly beyond the shadow distance"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphicsQuality::TooSmallToDraw(c.size, c.distance, c.casts, c.alone, c.shadowDistance, 0.01f),
                  c.skipped)
            << c.what;
}

TEST_F(GraphicsQualityTest, OnlyHighQualitySmoothsOrganicShapesAndEdges) {
    // Smooth shading follows the level alone; edge smoothing needs both level 0 and the request.
    const struct {
        int level;
        bool smoothEdges;  // asked for
        bool smooth;
        AntiAliasing aa;
    } cases[] = {{0, true, true, AntiAliasing::Fxaa},
                 {0, false, true, AntiAliasing::None},
                 {1, true, false, AntiAliasing::None},
                 {2, true, false, AntiAliasing::None}};
    for (const auto& c : cases) {
        GraphicsQuality::levelOverride = c.level;
        // Set for every row, since the static value would otherwise carry over from the row
        // before.
        QualitySettings::smoothEdges = c.smoothEdges;
        EXPECT_EQ(GraphicsQuality::smoothShading(), c.smooth) << "level " << c.level;
        EXPECT_EQ(GraphicsQuality::antiAliasing(), c.aa) << "level " << c.level << " asked " << c.smoothEdges;
    }
    // The game's own settings pick the same way without an override.
    GraphicsQuality::levelOverride = -1;
    // smoothEdges is still true from the last row, and the closing Fxaa check depends on it. Only
    // the shadow distance changes here: 0 m turns smoothing off, 50 m brings it back.
    QualitySettings::shadowDistance = 0.0f;
    EXPECT_FALSE(GraphicsQuality::smoothShading());
    QualitySettings::shadowDistance = 50.0f;
    EXPECT_EQ(GraphicsQuality::antiAliasing(), AntiAliasing::Fxaa);
}

}  // namespace
}  // namespace wk
