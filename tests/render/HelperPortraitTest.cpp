// The helper characters drawn in their world: a nymph, a wizard and a wise stone on the
// first clearing of a skin's world, close up. The picture must show the nymph's pink and
// the wise stone's green glow; WK_HELPER_PORTRAIT_KEEP=dir keeps the pictures to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/render/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/characters/Nymph.h"
#include "game/characters/WiseObject.h"
#include "game/characters/Wizard.h"
#include "game/content/WorldLook.h"
#include "game/scenes/HelperModels.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// Photographs three helper characters in a built world and counts the pixels of their colours in
// the picture. The parent test starts this binary again for each pairing of skin and view, and the
// child runs the app on the scene built here and leaves a PNG. Output path, skin and view reach
// the child as environment variables; the view is read here, the other two in the child test.
void BuildScene(Engine& e, ReskinGameType skin) {
    if (!e.GetSystem<AnimationSystem>()) e.AddSystem(std::make_unique<AnimationSystem>());
    WorldBuilder builder;
    builder.look = WorldLook::For(skin);
    const WorldBuilder::World world = builder.Build(e);
    const WorldTerrain& t = *world.terrain;
    // Everything below is placed relative to the first spawn site, so the terrain must have at
    // least one.
    const Vec3 c = t.spawnSites().front();
    // Takes offsets from that site and gives the point on the terrain there, so each character
    // stands at its own ground height on a slope.
    auto ground = [&](float dx, float dz) { return t.Ground(c.x + dx, c.z + dz); };
    Nymph* nymph = HelperModels::BuildNymph(e, nullptr, PickUpType::kPotion, 0);
    nymph->transform().SetPosition(ground(-2.2f, 0.0f));
    nymph->transform().SetEulerAngles({0.0f, 160.0f, 0.0f});
    Wizard* wizard = HelperModels::BuildWizard(e, nullptr);
    wizard->transform().SetPosition(ground(1.6f, 1.5f));
    wizard->transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    WiseObject* wise = HelperModels::BuildWiseObject(e, nullptr);
    wise->transform().SetPosition(ground(5.0f, 3.5f));
    wise->transform().SetEulerAngles({0.0f, 215.0f, 0.0f});
    const char* view = std::getenv("WK_HELPER_PORTRAIT_VIEW");
    // The eye's height is taken from the ground beneath it, not beneath the characters. Without
    // the variable, the group view is used.
    const Vec3 eye = view && std::string(view) == "wise" ? ground(4.0f, -2.5f) + Vec3{0.0f, 2.2f, 0.0f}
                                                         : ground(-0.3f, -7.0f) + Vec3{0.0f, 2.4f, 0.0f};
    const Vec3 at = view && std::string(view) == "wise" ? ground(5.0f, 3.5f) + Vec3{0.0f, 1.8f, 0.0f}
                                                        : ground(-0.3f, 0.5f) + Vec3{0.0f, 1.6f, 0.0f};
    // The position has to be set first, because LookAt turns the camera from where it stands.
    world.mainCamera->transform().SetPosition(eye);
    world.mainCamera->transform().LookAt(at);
}

TEST(HelperPortraitChild, WritesTheScreenshot) {
    const char* out = std::getenv("WK_HELPER_PORTRAIT");
    if (!out) GTEST_SKIP() << "runs only as the child of HelperPortrait";
    // Whoever sets the output path must set the skin as well, since atoi can't take a null
    // pointer. The number is the enum's own value, as the parent writes it.
    const ReskinGameType skin = static_cast<ReskinGameType>(std::atoi(std::getenv("WK_HELPER_PORTRAIT_SKIN")));
    AppOptions o;
    o.screenshot = out;
    o.seconds = 1.0f;
    o.width = 640;
    o.height = 400;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(app.Run(engine, [skin](Engine& e) { BuildScene(e, skin); }), 0);
}

TEST(HelperPortrait, TheHelpersShowTheirColoursInTwoWorlds) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* keep = std::getenv("WK_HELPER_PORTRAIT_KEEP");
    for (ReskinGameType skin : {ReskinGameType::Mossgrove, ReskinGameType::Frostvale, ReskinGameType::Emberfall}) {
        for (const char* view : {"group", "wise"}) {
            SCOPED_TRACE(std::string(NameOf(skin)) + " " + view);
            // Kept pictures are named by skin and view so that none overwrites another. The
            // temporary name can be the same each time, as the file is read and removed before the
            // next child starts.
            const std::filesystem::path png =
                keep ? std::filesystem::path(keep) / (std::string(NameOf(skin)) + "-" + view + ".png")
                     : std::filesystem::temp_directory_path() / ("wk_helpers_" + std::to_string(::getpid()) + ".png");
            // The variables apply to this one command only, and the quotes hold paths with spaces
            // together. The child's output is thrown away, so a failure shows just the command,
            // which can be run by hand.
            const std::string cmd =
                "WK_HELPER_PORTRAIT='" + png.string() +
                "' WK_HELPER_PORTRAIT_SKIN=" + std::to_string(static_cast<int>(skin)) +
                " WK_HELPER_PORTRAIT_VIEW=" + view +
                " ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                "' --gtest_filter=HelperPortraitChild.WritesTheScreenshot > /dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
            int w = 0, h = 0;
            std::vector<std::uint8_t> rgb;
            ASSERT_TRUE(PngWriter::ReadRgb(png.string(), w, h, rgb));
            if (!keep) std::filesystem::remove(png);
            int pink = 0, green = 0;
            for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
                const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
                // Each test adds 0 or 1. Comparing channels keeps white out: 230, 150, 200 counts
                // as pink because 150 < 190, but 255, 255, 255 doesn't because 255 is not below
                // 215.
                pink += r > 200 && b > 150 && g < r - 40;
                green += g > 200 && b > 150 && r < g - 60;
            }
            // The wise view is aimed well away from the nymph, so pink is expected in the group
            // view only.
            if (std::string(view) == "group") {
                EXPECT_GT(pink, 100) << "the nymph's dress and glow";
            }
            // This holds for both views. The stone is about 12 units from the eye in the group
            // view against 6 in its own, so the limit is low enough for the smaller figure.
            EXPECT_GT(green, 20) << "the wise stone's eyes and light";
        }
    }
}

}  // namespace
}  // namespace wk
