// The remembered window: its size and fullscreen state survive a relaunch, and a damaged or
// absurd file opens the default window with one line.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/WindowPlacement.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace wk {
namespace {

// The values differ from the default 1280 by 720 windowed placement, so a Load that quietly fell
// back to the defaults would fail here.
TEST(WindowPlacementTest, ASavedPlacementLoadsBack) {
    test::TempDir dir;
    const auto file = dir.Path() / WindowPlacement::kFileName;
    WindowPlacement p;
    p.width = 1600;
    p.height = 900;
    p.fullscreen = true;
    ASSERT_TRUE(p.Save(file));
    const WindowPlacement back = WindowPlacement::Load(file);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    // A successful Save must not leave its sibling ".tmp" file behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(WindowPlacementTest, AMissingFileIsTheDefaultWindowAndABadOneSaysSo) {
    test::TempDir dir;
    const auto file = dir.Path() / WindowPlacement::kFileName;
    {
        test::LogCapture log;
        const WindowPlacement p = WindowPlacement::Load(file);
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        EXPECT_FALSE(p.fullscreen);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
    }
    // One bad field discards the whole file: "width lots" with a good height of 900 must still
    // give 720, and a lone "width 1600" must give 1280.
    const char* bad[] = {"width 99999\nheight 720\n", "width 1600\n", "width lots\nheight 900\n", "\x01\x02garbage"};
    for (const char* content : bad) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Load reads it.
        std::ofstream(file, std::ios::trunc) << content;
        // A new capture for each content keeps the count of one warning tied to this load alone.
        test::LogCapture log;
        const WindowPlacement p = WindowPlacement::Load(file);
        EXPECT_EQ(p.width, 1280) << content;
        EXPECT_EQ(p.height, 720) << content;
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1u) << content;
    }
}

}  // namespace
}  // namespace wk
