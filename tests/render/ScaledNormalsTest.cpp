// Lighting under a stretched transform: a short cone scaled four times taller must shade
// exactly like a cone built four times taller, both when the renderer merges single meshes
// into its batch and when it draws a shared mesh instanced. Props and pillars are rocks
// stretched this way; with normals carried by the model matrix itself their sloped sides
// turned towards the sky or the ground and showed as bands of light and near-black.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Engine.h"
#include "support/PictureStage.h"

namespace wk {
namespace {

constexpr int kWidth = 480, kHeight = 320;

MeshPtr Cone(float height) {
    MeshBuilder b("Cone");
    b.SetColor({0.8f, 0.8f, 0.8f, 1.0f});
    b.Prism(Vec3{0.0f}, 0.8f, 0.2f, height, 8);
    return b.Build();
}

void BuildScene(Engine& e) {
    // The sun from high above, behind the camera.
    test::PictureStage::Make(e, {70.0f, 0.0f, 0.0f}, Vec3(0.1f), {0.0f, 2.0f, -11.0f}, {0.0f, 2.0f, 0.0f});

    // Two of each shape share a mesh (drawn instanced); one of each has a mesh of its own
    // (merged into the batch).
    const bool instanced = std::getenv("WK_SCALED_NORMALS_INSTANCED") != nullptr;
    auto material = std::make_shared<Material>();
    material->name = "Grey";
    const MeshPtr tallMesh = Cone(4.0f), shortMesh = Cone(1.0f);
    for (float x : {1.3f, 3.3f}) {
        if (!instanced && x > 2.0f) break;
        GameObject* tall = e.CreateObject("Built tall");
        tall->transform().SetPosition({-x, 0.0f, 0.0f});
        tall->AddComponent<MeshRenderer>(tallMesh, material);
        GameObject* stretched = e.CreateObject("Stretched");
        stretched->transform().SetPosition({x, 0.0f, 0.0f});
        stretched->transform().SetLocalScale({1.0f, 4.0f, 1.0f});
        stretched->AddComponent<MeshRenderer>(shortMesh, material);
    }
}

TEST(ScaledNormalsChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_SCALED_NORMALS_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of ScaledNormals";
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.2f;
    o.width = kWidth;
    o.height = kHeight;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, [](Engine& e) { BuildScene(e); }), 0);
}

// Mean brightness of the lit pixels in one half of the picture.
double MeanBrightness(const std::vector<std::uint8_t>& rgb, int w, int h, bool leftHalf) {
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = leftHalf ? 0 : w / 2; x < (leftHalf ? w / 2 : w); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            const int v = rgb[i] + rgb[i + 1] + rgb[i + 2];
            if (v < 12) continue;  // the black background
            sum += v / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

TEST(ScaledNormals, AStretchedConeShadesLikeOneBuiltTall) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const bool instanced : {false, true}) {
        SCOPED_TRACE(instanced ? "instanced" : "batched");
        const std::filesystem::path png =
            std::filesystem::temp_directory_path() /
            ("wk_normals_" + std::to_string(::getpid()) + (instanced ? "_i" : "_b") + ".png");
        std::filesystem::remove(png);
        const std::string cmd = "WK_SCALED_NORMALS_SCREENSHOT='" + png.string() + "' " +
                                (instanced ? "WK_SCALED_NORMALS_INSTANCED=1 " : "") +
                                "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -n " +
                                std::to_string(100 + (::getpid() + 2000 + (instanced ? 1 : 0)) % 4000) +
                                " -s '-screen 0 1280x720x24' '" + self +
                                "' --gtest_filter=ScaledNormalsChild.WritesTheScreenshot > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(PngWriter::ReadRgb(png.string(), w, h, rgb));
        std::filesystem::remove(png);
        const double tall = MeanBrightness(rgb, w, h, true), stretched = MeanBrightness(rgb, w, h, false);
        ASSERT_GT(tall, 20.0) << "the cones built tall are drawn and lit";
        EXPECT_NEAR(stretched, tall, 4.0) << "the stretched cones' sides face the way their shape says";
    }
}

}  // namespace
}  // namespace wk
