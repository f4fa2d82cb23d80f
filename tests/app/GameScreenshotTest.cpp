// The windowed game under a virtual display: the menu after boot, and the HUD while the
// autopilot plays, are real pictures of the requested size (not a blank or one-colour
// frame).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

bool HaveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct Shot {
    const char* name;
    std::vector<std::string> args;
};

class GameScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(GameScreenshotTest, IsAPictureOfTheRequestedSize) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    test::TempDir data, scratch;
    const std::string png = (scratch / "shot.png").string();
    // Parallel CTest runs start several virtual displays at once; searching for a free one
    // from a point of our own keeps two of them from racing for the same number.
    const std::string firstServer = std::to_string(100 + ::getpid() % 4000);
    std::vector<std::string> args{
        "-a",           "-n",         firstServer,          "-s",           "-screen 0 1280x720x24",
        WK_WILDKIN_EXE, "--data-dir", data.Path().string(), "--screenshot", png};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // Mesa and the X libraries keep a few allocations for the life of the process; they
    // are not ours, so the child does not count leaks.
    const test::ProcessResult r =
        test::RunProcess("xvfb-run", args, scratch.Path(),
                         {{"ASAN_OPTIONS", "detect_leaks=0"}, {"LP_NUM_THREADS", "2"}, {"WK_AUDIO", "null"}});
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(PngWriter::ReadRgb(png, w, h, rgb));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3 * 89)
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u) << GetParam().name << " should be a picture, not a blank frame";
}

// A screenshot that cannot be written fails the run with a line naming the file, rather
// than ending as if the picture were taken.
TEST(GameScreenshotFailureTest, AnUnwritablePathExitsNonZeroWithAMessage) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    test::TempDir data, scratch;
    const std::string png = (scratch / "no-such-folder" / "shot.png").string();
    const std::string firstServer = std::to_string(100 + (::getpid() + 2000) % 4000);
    const test::ProcessResult r = test::RunProcess(
        "xvfb-run",
        {"-a", "-n", firstServer, "-s", "-screen 0 640x360x24", WK_WILDKIN_EXE, "--data-dir", data.Path().string(),
         "--screenshot", png, "--seconds", "1"},
        scratch.Path(), {{"ASAN_OPTIONS", "detect_leaks=0"}, {"LP_NUM_THREADS", "2"}, {"WK_AUDIO", "null"}});
    EXPECT_NE(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(png), std::string::npos) << "the message names the file: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

INSTANTIATE_TEST_SUITE_P(Game, GameScreenshotTest,
                         ::testing::Values(Shot{"Menu", {"--seconds", "8"}},
                                           Shot{"HudInPlay", {"--autoplay", "--seconds", "20"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wk
