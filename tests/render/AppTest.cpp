// The windowed build's command line, its frame-time summary, and the screenshot path run
// for real under a virtual display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/App.h"
#include "engine/render/DemoScene.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Checks the command-line reader and the frame-time summary directly, and the screenshot path by
// starting this same test program again under xvfb-run. ParseLine puts a program name in front, as
// in a real argument list, and hands back the error text when asked. For the screenshot, the
// parent test passes a file path to the child test in an environment variable, the child runs the
// demo scene and writes the picture, and the parent reads it back. Without that variable the child
// test skips itself.
std::optional<AppOptions> ParseLine(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "wildkin");
    std::ostringstream err;
    auto o = AppOptions::Parse(static_cast<int>(args.size()), args.data(), err);
    if (error) *error = err.str();
    return o;
}

TEST(AppOptionsTest, ToolsAreReadAndOtherArgumentsPassThrough) {
    const auto o = ParseLine(
        {"--headless", "--screenshot", "out.png", "--seconds", "2.5", "--quality", "1", "--fps", "--seed", "4"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_FLOAT_EQ(o->seconds, 2.5f);
    EXPECT_EQ(o->quality, 1);
    EXPECT_TRUE(o->fps);
    // An option the reader does not know passes through with its value, in the order given.
    EXPECT_EQ(o->rest, (std::vector<std::string>{"--headless", "--seed", "4"}));
    const auto b = ParseLine({"--bench-frames", "120", "--empty"});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->benchFrames, 120);
    EXPECT_TRUE(b->benchEmpty);
}

TEST(AppOptionsTest, BadValuesAreRefusedWithAMessage) {
    // The rows cover values out of range, a word in place of a number, missing values, and --empty
    // without the --bench-frames it goes with.
    const std::vector<std::vector<const char*>> bad = {
        {"--quality", "3"},      {"--quality", "high"}, {"--seconds", "-1"}, {"--seconds"},
        {"--bench-frames", "0"}, {"--empty"},           {"--screenshot"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseLine(args, &error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << "the message names the option: " << error;
    }
}

TEST(FrameTimesTest, MedianAndNearestRankPercentile) {
    std::vector<double> s;
    for (int i = 20; i >= 1; --i) s.push_back(i);  // 1..20 ms, unsorted
    const FrameTimes f = FrameTimes::Of(s);
    // With 20 values the median is the mean of the 10th and 11th, (10 + 11) / 2 = 10.5. The 95th
    // percentile takes rank 0.95 * 20 = 19, a measured value and not one in between. An empty list
    // gives 0.
    EXPECT_DOUBLE_EQ(f.medianMs, 10.5);
    EXPECT_DOUBLE_EQ(f.p95Ms, 19.0);
    EXPECT_DOUBLE_EQ(FrameTimes::Of({7.0}).p95Ms, 7.0);
    EXPECT_DOUBLE_EQ(FrameTimes::Of({}).medianMs, 0.0);
}

// The half that runs inside the virtual display (started by the test below).
TEST(RenderDemoChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_RENDER_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of ScreenshotTest";
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.5f;
    o.width = 640;
    o.height = 360;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, [](Engine& e) { DemoScene::Build(e); }), 0);
}

bool HaveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

TEST(ScreenshotTest, DemoWorldScreenshotHasTheRequestedSizeAndAPicture) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    // The process id keeps two runs at the same time apart, in the file name and in the first
    // display number tried, which lies between 100 and 4099.
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("wk_shot_" + std::to_string(::getpid()) + ".png");
    // Removes a leftover picture, so that one found later must come from this run's child.
    std::filesystem::remove(png);
    // On Linux this link leads to the running program, so the child is the same build wherever it
    // was started from.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Mesa and the X libraries keep a few allocations for the life of the process; they
    // are not ours, so the child does not count leaks.
    const std::string cmd = "WK_RENDER_SCREENSHOT='" + png.string() +
                            "' ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -n " +
                            std::to_string(100 + ::getpid() % 4000) + " -s '-screen 0 1280x720x24' '" + self +
                            "' --gtest_filter=RenderDemoChild.WritesTheScreenshot > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(PngWriter::ReadRgb(png.string(), w, h, rgb));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    std::set<std::uint32_t> colours;
    // Looks at every 97th pixel, about 2,400 of the 230,400. As 97 does not divide the width of
    // 640, the samples wander across the columns instead of staying in a few.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3 * 97)
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "the frame should show a world, not a single colour";
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace wk
