// The frame benchmark reports what the measured world frames drew: their draws and
// triangles must be those of a drawn picture, however the renderer spreads its work over
// the frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/scene/Engine.h"
#include "support/ChildProcess.h"
#include "support/PictureStage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

// Runs this test binary again as a child under a virtual display, where three boxes are drawn by
// the app's frame benchmark, and checks the figures the child prints. The parent sets an
// environment variable that the child test needs, so in an ordinary run of all the tests the child
// skips itself. The two share nothing else but the exit code and the printed text.
void BuildScene(Engine& e) {
    test::PictureStage::Make(e, {60.0f, 0.0f, 0.0f}, Vec3(1.0f), {0.0f, 1.0f, -12.0f}, {0.0f, 1.0f, 0.0f});
    auto material = std::make_shared<Material>();
    // Each turn builds a mesh of its own, so the boxes at x -3, 0 and 3 share the material but not
    // the geometry.
    for (int i = 0; i < 3; ++i) {
        MeshBuilder b("Box");
        b.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        b.Box(Vec3{0.0f, 0.5f, 0.0f}, Vec3{0.6f, 0.5f, 0.6f});
        GameObject* box = e.CreateObject("Box");
        box->transform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
        box->AddComponent<MeshRenderer>(b.Build(), material);
    }
}

TEST(BenchReportChild, Measures) {
    if (!std::getenv("WK_BENCH_REPORT_CHILD")) GTEST_SKIP() << "runs only as the child of BenchReport";
    AppOptions o;
    o.benchFrames = 12;
    o.quality = 2;
    o.width = 320;
    o.height = 240;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, [](Engine& e) { BuildScene(e); }), 0);
}

TEST(BenchReport, CountsTheDrawsOfTheMeasuredPicture) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const test::TempDir scratch;
    // The display number comes from the process id to keep parallel runs apart: id 5000 gives 100
    // + 6234 % 4000 = 2334. With -a, xvfb-run looks for another if that one is taken.
    const test::ProcessResult r = test::RunProcess(
        "xvfb-run",
        {"-a", "-n", std::to_string(100 + (::getpid() + 1234) % 4000), "-s", "-screen 0 1280x720x24",
         std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=BenchReportChild.Measures"},
        scratch.Path(), {{"WK_BENCH_REPORT_CHILD", "1"}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"LP_NUM_THREADS", "2"}});
    ASSERT_EQ(r.code, 0) << r.err;
    std::smatch m;
    // A skipped child exits with 0 too, so only finding this line proves that the benchmark ran.
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(world frame (\d+) draws, (\d+) triangles)"))) << r.out;
    EXPECT_GT(std::stoi(m[1].str()), 0) << r.out;
    EXPECT_GT(std::stoi(m[2].str()), 0) << r.out;
}

}  // namespace
}  // namespace wk
