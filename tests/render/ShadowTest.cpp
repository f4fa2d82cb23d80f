// The sun's shadow at high quality. It is softened by spreading its look-ups over the 2x2
// blocks of pixels the GPU shades together: the edge it gives must stay between lit and
// shadowed (a wrong sign in the block's averaging overshoots on both sides of the edge)
// and must not leave a pattern from pixel to pixel on the ground. And a caster out of
// view still shades the ground in view.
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

// Ground seen from above, lit evenly but where a post's shadow falls towards the camera
// across the lower half of the picture. The post stands in the upper half, or, with
// `postInView` false, out of sight on the left with its shadow reaching into view.
void BuildScene(Engine& e, bool postInView) {
    const Vec3 sun = postInView ? Vec3(35.0f, 220.0f, 0.0f) : Vec3(20.0f, 120.0f, 0.0f);
    test::PictureStage::Make(e, sun, Vec3(0.25f), {0.0f, 9.0f, -7.0f}, {0.0f, 0.0f, 1.0f});
    RenderSettings::sun->shadows = LightShadows::Soft;
    AddBox(e, "Ground", {0.0f, -0.1f, 0.0f}, {30.0f, 0.1f, 30.0f});
    if (postInView)
        AddBox(e, "Post", {2.0f, 3.0f, 5.0f}, {0.4f, 3.0f, 0.4f});
    else
        AddBox(e, "Post", {-16.0f, 3.0f, 4.0f}, {0.4f, 3.0f, 0.4f});
}

TEST(SunShadowChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_SUN_SHADOW_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of SunShadow";
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.5f;
    o.quality = 0;
    o.width = kWidth;
    o.height = kHeight;
    Engine engine(1);
    App app(o);
    const bool postInView = std::string(std::getenv("WK_SUN_SHADOW_POST")) == "in view";
    ASSERT_EQ(app.Run(engine, [&](Engine& e) { BuildScene(e, postInView); }), 0);
}

// The lower half of the picture (all ground) as the child drew it, one channel per pixel:
// the ground is white and grey throughout.
struct Ground {
    int w = 0, h = 0;
    std::vector<int> v;
    int at(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
};

Ground Shoot(const char* post) {
    const test::TempDir scratch;
    const std::filesystem::path png = scratch / "shot.png";
    const test::ProcessResult r = test::RunProcess(
        "xvfb-run",
        {"-a", "-n", std::to_string(100 + (::getpid() + 3100 + post[0]) % 4000), "-s", "-screen 0 1280x720x24",
         std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=SunShadowChild.WritesTheScreenshot"},
        scratch.Path(),
        {{"WK_SUN_SHADOW_SCREENSHOT", png.string()},
         {"WK_SUN_SHADOW_POST", post},
         {"ASAN_OPTIONS", "detect_leaks=0"},
         {"LP_NUM_THREADS", "2"}});
    EXPECT_EQ(r.code, 0) << r.err;
    Ground g;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    if (!PngWriter::ReadRgb(png.string(), w, h, rgb) || w != kWidth) {
        ADD_FAILURE() << "no screenshot with the post " << post;
        return g;
    }
    g.w = w;
    g.h = h - h / 2;
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) g.v.push_back(rgb[(static_cast<std::size_t>(y) * w + x) * 3]);
    return g;
}

TEST(SunShadow, TheEdgeStaysBetweenLitAndShadowedWithoutAPattern) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const Ground g = Shoot("in view");
    ASSERT_FALSE(g.v.empty());
    // The commonest bright and dark values are the lit and the shadowed ground.
    int count[256] = {};
    for (int v : g.v) ++count[v];
    const int lit = static_cast<int>(std::max_element(count + 128, count + 256) - count);
    const int dark = static_cast<int>(std::max_element(count, count + 128) - count);
    ASSERT_GT(lit - dark, 60) << "the shadow shows on the ground";

    int edge = 0, overshoot = 0, pattern = 0;
    for (int y = 0; y + 1 < g.h; ++y)
        for (int x = 0; x + 1 < g.w; ++x) {
            const int a = g.at(x, y), b = g.at(x + 1, y), c = g.at(x, y + 1), d = g.at(x + 1, y + 1);
            const int lo = std::min({a, b, c, d}), hi = std::max({a, b, c, d});
            if (hi - lo < 4) continue;
            ++edge;
            if (lo < dark - 6 || hi > lit + 6) ++overshoot;
            // A checkerboard: the block's diagonals differ more than its rows and columns do
            // (across an edge, even a diagonal one, the rows or the columns differ most).
            const int checker = std::abs(a - b - c + d),
                      across = std::max(std::abs(a + c - b - d), std::abs(a + b - c - d));
            if (checker > 6 && checker > across) ++pattern;
        }
    ASSERT_GT(edge, 50) << "the shadow has a soft edge to measure";
    EXPECT_EQ(overshoot, 0) << "pixels of the edge beyond the lit or the shadowed ground";
    EXPECT_LT(pattern * 100, edge) << pattern << " of " << edge << " blocks of the edge alternate from pixel to pixel";
}

TEST(SunShadow, ACasterOutOfViewStillShadesTheGroundInView) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const Ground g = Shoot("out of view");
    ASSERT_FALSE(g.v.empty());
    const int lit = *std::max_element(g.v.begin(), g.v.end());
    const auto shaded = std::count_if(g.v.begin(), g.v.end(), [&](int v) { return v < lit - 40; });
    EXPECT_GT(shaded, 300) << "pixels of the ground in the shadow of the post out of sight";
}

}  // namespace
}  // namespace wk
