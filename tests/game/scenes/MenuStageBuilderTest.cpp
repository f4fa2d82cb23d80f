// The menu's stage set on real world layouts: for every skin's animal and a few world
// seeds, the animal stands on dry, level, open ground, is the skin's own animal, and the
// stage camera frames all of it in the gap the main page leaves between its player card
// and its button column, with nothing of the land between the camera and the animal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/MenuStageBuilder.h"
#include "game/content/SpeciesCatalog.h"
#include "game/scenes/WorldTerrain.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// The main page's layout at 1280×720: the player card ends at x 370, the button column
// starts at x 800, the page bar starts at y 628 and the title ends near y 110.
constexpr float kGapLeft = 370.0f / 1280.0f, kGapRight = 800.0f / 1280.0f;
constexpr float kTitleBottom = 110.0f / 720.0f, kBarTop = 628.0f / 720.0f;

class MenuStageBuilderTest : public ::testing::TestWithParam<std::tuple<ReskinGameType, std::uint64_t>> {
protected:
    void SetUp() override {
        AddGameSystems(engine, true);
        RegisterGameContent();
        Camera::SetScreenSize(1280, 720);
    }

    test::TempPrefs prefs;
    Engine engine{5};
};

TEST_P(MenuStageBuilderTest, TheAnimalStandsOnOpenDryGroundFramedBesideTheButtons) {
    const auto [skin, seed] = GetParam();
    const SpeciesInfo& species = SpeciesCatalog::Get(skin);
    const WorldTerrain terrain(seed);
    const MenuStageBuilder::Stage stage = MenuStageBuilder::Build(engine, terrain, species, nullptr);
    ASSERT_NE(stage.set, nullptr);
    ASSERT_NE(stage.camera, nullptr);
    ASSERT_NE(stage.rig, nullptr);
    EXPECT_FALSE(stage.set->activeSelf()) << "the set waits for the menu";
    EXPECT_FALSE(stage.camera->enabled());

    // Dry, level and clear of trees, on the ground itself.
    const Vec3 at = stage.spot;
    EXPECT_NEAR(at.y, terrain.Height(at.x, at.z), 1e-3f);
    EXPECT_GT(at.y, WorldTerrain::kWaterLevel + 0.25f);
    EXPECT_TRUE(terrain.IsClearing(at.x, at.z));
    EXPECT_FALSE(terrain.InLava(at.x, at.z));
    EXPECT_GT(terrain.Flatness(at.x, at.z), 0.9f);

    // The skin's own animal, dressed as its player template dresses it.
    EXPECT_EQ(stage.rig->partCount(), static_cast<int>(CreatureBuilder::Build(species.shape).parts.size()));
    auto* body = stage.rig->part(0)->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material()->name, std::string(NameOf(skin)) + " Body");
    EXPECT_NEAR(stage.animal->transform().lossyScale().x, species.modelScale, 1e-4f);

    // Every part on screen, in the gap between the card and the buttons, below the title
    // and above the page bar, as it stands and at both ends of its slow turn.
    Vec2 lo{1e9f}, hi{-1e9f};
    Transform& animal = stage.animal->transform();
    const Quat resting = animal.localRotation();
    for (int k = 0; k < 3 * stage.rig->partCount(); ++k) {
        const int i = k % stage.rig->partCount();
        if (i == 0)
            animal.SetLocalRotation(
                resting *
                math::AngleAxis((k / stage.rig->partCount() - 1) * MenuStageBuilder::kTurnDegrees, math::kUp));
        auto* r = stage.rig->part(i)->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        const Bounds b = r->bounds();
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y,
                              c & 4 ? b.max().z : b.min().z};
            const Vec3 v = stage.camera->WorldToViewportPoint(corner);
            ASSERT_GT(v.z, 0.0f) << "part " << i << " is behind the camera";
            const Vec2 fromTop{v.x, 1.0f - v.y};
            lo = glm::min(lo, fromTop);
            hi = glm::max(hi, fromTop);
        }
    }
    EXPECT_GE(lo.x, kGapLeft) << "under the player card";
    EXPECT_LE(hi.x, kGapRight) << "under the buttons";
    EXPECT_GE(lo.y, kTitleBottom) << "under the title";
    EXPECT_LE(hi.y, kBarTop) << "under the page bar";
    EXPECT_TRUE(hi.y - lo.y > 0.3f || hi.x - lo.x > 0.25f) << "too small to read as the menu's subject";

    // Nothing of the land between the camera and the animal, its feet included.
    const Vec3 eye = stage.camera->transform().position();
    for (const float h : {0.1f, species.colliderHeight * 0.5f}) {
        const Vec3 target = at + Vec3{0.0f, h, 0.0f};
        for (int i = 1; i < 40; ++i) {
            const Vec3 p = glm::mix(eye, target, static_cast<float>(i) / 40.0f);
            EXPECT_GT(p.y, terrain.Height(p.x, p.z)) << "the land hides the animal " << h << " m up (step " << i << ")";
        }
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<ReskinGameType, std::uint64_t>>& info) {
    return std::string(NameOf(std::get<0>(info.param))) + "Seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EverySkin, MenuStageBuilderTest,
                         ::testing::Combine(::testing::Values(ReskinGameType::Mossgrove, ReskinGameType::Emberfall,
                                                              ReskinGameType::Duskhollow, ReskinGameType::Stonewake,
                                                              ReskinGameType::Skyreach, ReskinGameType::Frostvale),
                                            ::testing::Values(std::uint64_t{1}, std::uint64_t{4}, std::uint64_t{11})),
                         Name);

}  // namespace
}  // namespace wk
