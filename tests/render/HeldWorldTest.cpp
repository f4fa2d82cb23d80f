// The world picture drawn below the window's size is held and scaled up into the window a
// frame later. Every frame must still show the world, the first ones included, and the
// bars floating over moving things must sit on them in that picture, not ahead of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/FloatingBar.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "support/PictureStage.h"

namespace wk {
namespace {

constexpr int kWidth = 480, kHeight = 320;

// Runs sideways a metre a frame: fast enough that a bar placed a frame or two ahead of the
// picture lands well off the box.
class Runner : public Behaviour {
protected:
    void Update() override { transform().SetPosition(transform().position() + Vec3{1.0f, 0.0f, 0.0f}); }
};

void BuildScene(Engine& e) {
    test::PictureStage::Make(e, {60.0f, 0.0f, 0.0f}, Vec3(1.0f), {0.0f, 1.0f, -12.0f}, {0.0f, 1.0f, 0.0f});

    MeshBuilder b("Box");
    b.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    b.Box(Vec3{0.0f, 0.5f, 0.0f}, Vec3{0.6f, 0.5f, 0.6f});
    auto material = std::make_shared<Material>();
    material->name = "White";
    GameObject* box = e.CreateObject("Box");
    box->transform().SetPosition({-6.0f, 0.0f, 0.0f});
    box->AddComponent<MeshRenderer>(b.Build(), material);
    box->AddComponent<Runner>();
    auto* bar = box->AddComponent<FloatingBar>();
    bar->color = {1.0f, 0.0f, 0.0f, 1.0f};
    bar->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    bar->offset = {0.0f, 2.0f, 0.0f};
    bar->size = {40.0f, 8.0f};
}

TEST(HeldWorldChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_HELD_WORLD_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of HeldWorld";
    AppOptions o;
    o.screenshot = out;
    o.seconds = static_cast<float>(std::atoi(std::getenv("WK_HELD_WORLD_FRAMES"))) / 30.0f;
    o.quality = std::atoi(std::getenv("WK_HELD_WORLD_QUALITY"));
    o.width = kWidth;
    o.height = kHeight;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, [](Engine& e) { BuildScene(e); }), 0);
}

struct Blob {
    int count = 0;
    double x = 0.0;  // mean column
};

Blob Find(const std::vector<std::uint8_t>& rgb, int w, int h, bool red) {
    Blob b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            const int r = rgb[i], g = rgb[i + 1], bl = rgb[i + 2];
            const bool hit = red ? (r > 150 && g < 90 && bl < 90) : (r > 150 && g > 150 && bl > 150);
            if (!hit) continue;
            ++b.count;
            b.x += x;
        }
    if (b.count) b.x /= b.count;
    return b;
}

TEST(HeldWorld, EveryFrameShowsTheWorldWithItsBarsOnIt) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    struct Case {
        int quality, frames;
    };
    // Low draws at half size; high at its own scale and through edge smoothing.
    for (const Case c : {Case{2, 1}, Case{2, 2}, Case{2, 3}, Case{2, 8}, Case{0, 8}}) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) + ", frame " + std::to_string(c.frames));
        const std::filesystem::path png =
            std::filesystem::temp_directory_path() /
            ("wk_held_" + std::to_string(::getpid()) + "_" + std::to_string(c.frames) + ".png");
        std::filesystem::remove(png);
        const std::string cmd = "WK_HELD_WORLD_SCREENSHOT='" + png.string() +
                                "' WK_HELD_WORLD_FRAMES=" + std::to_string(c.frames) +
                                " WK_HELD_WORLD_QUALITY=" + std::to_string(c.quality) +
                                " ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -n " +
                                std::to_string(100 + (::getpid() + 3000 + c.frames * 3 + c.quality) % 4000) +
                                " -s '-screen 0 1280x720x24' '" + self +
                                "' --gtest_filter=HeldWorldChild.WritesTheScreenshot > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(PngWriter::ReadRgb(png.string(), w, h, rgb));
        std::filesystem::remove(png);
        const Blob box = Find(rgb, w, h, false), bar = Find(rgb, w, h, true);
        ASSERT_GT(box.count, 200) << "the world is in the window";
        ASSERT_GT(bar.count, 100) << "the box's bar is drawn";
        EXPECT_NEAR(bar.x, box.x, 8.0) << "the bar sits over the box as the picture shows it";
    }
}

}  // namespace
}  // namespace wk
