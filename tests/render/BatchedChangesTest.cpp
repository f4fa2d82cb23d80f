// Small props are merged into the renderer's CPU batch, which keeps each one's triangles in
// world space between frames. Whatever changes the picture of a prop that stays put must
// still show: its colour, its mesh edited in place, or another mesh put in. Without shadows
// the batch also takes props drawn many times over, so a row of them that comes into view
// must show every one as the batch grows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "support/ChildProcess.h"
#include "support/PictureStage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

constexpr int kWidth = 480, kHeight = 320;
constexpr int kChangeAt = 6, kShotAt = 14;  // frames: the box stands still for a while first

MeshPtr BoxMesh(float x) {
    MeshBuilder b("Box");
    b.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    b.Box(Vec3{x, 0.5f, 0.0f}, Vec3{0.6f, 0.5f, 0.6f});
    return b.Build();
}

// Makes one change to the box's renderer at frame kChangeAt.
class Changer : public Behaviour {
public:
    std::string what;

protected:
    void Update() override {
        if (++frame_ != kChangeAt) return;
        auto* r = GetComponent<MeshRenderer>();
        if (what == "tint") {
            r->materials[0]->color = {1.0f, 0.0f, 0.0f, 1.0f};
        } else if (what == "edit") {
            for (Vec3& p : r->mesh->positions) p.x += 3.0f;
            r->mesh->RecalculateBounds();
            r->mesh->MarkChanged();
        } else if (what == "swap") {
            r->mesh = BoxMesh(3.0f);
        } else if (what == "row") {
            for (MeshRenderer* other : engine().FindObjectsOfType<MeshRenderer>(true)) other->SetEnabled(true);
        }
    }

private:
    int frame_ = 0;
};

void BuildScene(Engine& e, const std::string& what) {
    test::PictureStage::Make(e, {60.0f, 0.0f, 0.0f}, Vec3(1.0f), {0.0f, 1.0f, -12.0f}, {0.0f, 1.0f, 0.0f});
    auto material = std::make_shared<Material>();
    material->name = "White";
    GameObject* box = e.CreateObject("Box");
    box->AddComponent<MeshRenderer>(BoxMesh(0.0f), material);
    box->AddComponent<Changer>()->what = what;
    if (what != "row") return;
    // Nine more of the same mesh either side of it, shown at the change.
    const MeshPtr shared = box->GetComponent<MeshRenderer>()->mesh;
    for (int i = -5; i <= 4; ++i) {
        if (i == 0) continue;
        GameObject* copy = e.CreateObject("Copy");
        copy->transform().SetPosition({1.6f * static_cast<float>(i), 0.0f, 0.0f});
        copy->AddComponent<MeshRenderer>(shared, material)->SetEnabled(false);
    }
}

TEST(BatchedChangesChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_BATCHED_SCREENSHOT");
    if (!out) GTEST_SKIP() << "runs only as the child of BatchedChanges";
    AppOptions o;
    o.screenshot = out;
    o.seconds = static_cast<float>(kShotAt) / 30.0f;
    o.quality = 2;
    o.width = kWidth;
    o.height = kHeight;
    Engine engine(1);
    App app(o);
    const std::string what = std::getenv("WK_BATCHED_CHANGE");
    ASSERT_EQ(app.Run(engine, [&](Engine& e) { BuildScene(e, what); }), 0);
}

struct Blob {
    int white = 0, red = 0;
    double x = 0.0;  // mean column of the box, whatever its colour
};

Blob Find(const std::vector<std::uint8_t>& rgb, int w, int h) {
    Blob b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            const int r = rgb[i], g = rgb[i + 1], bl = rgb[i + 2];
            const bool red = r > 120 && g < 60 && bl<60, white = r> 120 && g > 120 && bl > 120;
            if (!red && !white) continue;
            ++(red ? b.red : b.white);
            b.x += x;
        }
    if (b.red + b.white) b.x /= b.red + b.white;
    return b;
}

// The most separate runs of the boxes' front faces along any one row of the picture (the
// sun-lit fronts are white, the sides between them grey).
int MostBoxesInARow(const std::vector<std::uint8_t>& rgb, int w, int h) {
    int most = 0;
    for (int y = 0; y < h; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            const bool box = rgb[i] > 230 && rgb[i + 1] > 230 && rgb[i + 2] > 230;
            runs += box && !inside ? 1 : 0;
            inside = box;
        }
        most = std::max(most, runs);
    }
    return most;
}

bool ShootPicture(const std::string& what, int& w, int& h, std::vector<std::uint8_t>& rgb) {
    const test::TempDir scratch;
    const std::filesystem::path png = scratch / "shot.png";
    const test::ProcessResult r = test::RunProcess(
        "xvfb-run",
        {"-a", "-n", std::to_string(100 + (::getpid() + 2000 + static_cast<int>(what.size()) * 7 + what[0]) % 4000),
         "-s", "-screen 0 1280x720x24", std::filesystem::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=BatchedChangesChild.WritesTheScreenshot"},
        scratch.Path(),
        {{"WK_BATCHED_SCREENSHOT", png.string()},
         {"WK_BATCHED_CHANGE", what},
         {"ASAN_OPTIONS", "detect_leaks=0"},
         {"LP_NUM_THREADS", "2"}});
    EXPECT_EQ(r.code, 0) << r.err;
    if (PngWriter::ReadRgb(png.string(), w, h, rgb)) return true;
    ADD_FAILURE() << "no screenshot for " << what;
    return false;
}

Blob Shoot(const std::string& what) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    return ShootPicture(what, w, h, rgb) ? Find(rgb, w, h) : Blob{};
}

TEST(BatchedChanges, AStillPropShowsEveryChangeToIt) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const Blob same = Shoot("none");
    ASSERT_GT(same.white, 200) << "the box is drawn";
    EXPECT_EQ(same.red, 0);

    const Blob tinted = Shoot("tint");
    EXPECT_GT(tinted.red, 200) << "the new colour shows";
    EXPECT_LT(tinted.white, 20);

    for (const char* moved : {"edit", "swap"}) {
        SCOPED_TRACE(moved);
        const Blob b = Shoot(moved);
        ASSERT_GT(b.white, 200) << "the box is drawn";
        EXPECT_GT(std::abs(b.x - same.x), 40.0) << "the box shows where its mesh now puts it";
    }
}

TEST(BatchedChanges, EveryCopyOfARepeatedPropShowsAsTheRowComesIntoView) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(ShootPicture("row", w, h, rgb));
    EXPECT_EQ(MostBoxesInARow(rgb, w, h), 10);
}

}  // namespace
}  // namespace wk
