// At high quality the sun's shadow is softened by spreading its look-ups over the 2x2
// blocks of pixels the GPU shades together. The edge it gives must stay between lit and
// shadowed (a wrong sign in the block's averaging overshoots on both sides of the edge)
// and must not leave a pattern from pixel to pixel on the ground.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Engine.h"
#include "support/ChildProcess.h"
#include "support/PictureStage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

constexpr int kWidth = 480, kHeight = 320;

void AddBox(Engine& e, const char* name, const Vec3& center, const Vec3& half) {
    MeshBuilder b(name);
    b.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    b.Box(center, half);
    auto material = std::make_shared<Material>();
    material->name = name;
    e.CreateObject(name)->AddComponent<MeshRenderer>(b.Build(), material);
}

void BuildScene(Engine& e) {
    // Ground seen from above, and a post in the upper half of the picture whose shadow
    // falls towards the camera, so the lower half is ground alone.
    test::PictureStage::Make(e, {35.0f, 220.0f, 0.0f}, Vec3(0.25f), {0.0f, 9.0f, -7.0f}, {0.0f, 0.0f, 1.0f});
    RenderSettings::sun->shadows = LightShadows::Soft;
    AddBox(e, "Ground", {0.0f, -0.1f, 0.0f}, {30.0f, 0.1f, 30.0f});
    AddBox(e, "Post", {2.0f, 3.0f, 5.0f}, {0.4f, 3.0f, 0.4f});
}

TEST(SoftShadowChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_SOFT_SHADOW_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of SoftShadow";
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.5f;
    o.quality = 0;
    o.width = kWidth;
    o.height = kHeight;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, BuildScene), 0);
}

TEST(SoftShadow, TheEdgeStaysBetweenLitAndShadowedWithoutAPattern) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const test::TempDir scratch;
    const std::filesystem::path png = scratch / "shot.png";
    const test::ProcessResult r = test::RunProcess(
        "xvfb-run",
        {"-a", "-n", std::to_string(100 + (::getpid() + 3100) % 4000), "-s", "-screen 0 1280x720x24",
         std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=SoftShadowChild.WritesTheScreenshot"},
        scratch.Path(), {{"WK_SOFT_SHADOW_SCREENSHOT", png.string()}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"LP_NUM_THREADS", "2"}});
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(PngWriter::ReadRgb(png.string(), w, h, rgb));
    ASSERT_EQ(w, kWidth);
    // The ground is white and grey throughout, so one channel is its brightness.
    auto at = [&](int x, int y) { return static_cast<int>(rgb[(static_cast<std::size_t>(y) * w + x) * 3]); };

    // The lower half of the picture is all ground, lit evenly but for the post's shadow:
    // the commonest bright and dark values are the lit and the shadowed ground.
    int count[256] = {};
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) ++count[at(x, y)];
    const int lit = static_cast<int>(std::max_element(count + 128, count + 256) - count);
    const int dark = static_cast<int>(std::max_element(count, count + 128) - count);
    ASSERT_GT(lit - dark, 60) << "the shadow shows on the ground";

    int edge = 0, overshoot = 0, pattern = 0;
    for (int y = h / 2; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const int a = at(x, y), b = at(x + 1, y), c = at(x, y + 1), d = at(x + 1, y + 1);
            const int lo = std::min({a, b, c, d}), hi = std::max({a, b, c, d});
            if (hi - lo < 4) continue;
            ++edge;
            if (lo < dark - 6 || hi > lit + 6) ++overshoot;
            // A checkerboard: the block's diagonals differ more than its rows and columns do
            // (across an edge, even a diagonal one, the rows or the columns differ most).
            const int checker = std::abs(a - b - c + d), across = std::max(std::abs(a + c - b - d), std::abs(a + b - c - d));
            if (checker > 6 && checker > across) ++pattern;
        }
    ASSERT_GT(edge, 50) << "the shadow has a soft edge to measure";
    EXPECT_EQ(overshoot, 0) << "pixels of the edge beyond the lit or the shadowed ground";
    EXPECT_LT(pattern * 100, edge) << pattern << " of " << edge << " blocks of the edge alternate from pixel to pixel";
}

}  // namespace
}  // namespace wk
