// The six player templates: each skin's species instantiates with its own abilities and
// a posed procedural body, and runs at the controller's speeds on open ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/PlayerModelPoser.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/content/SpeciesCatalog.h"
#include "game/core/WorldLayers.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// Instantiates player templates by resource path and holds them against the species catalogue,
// once for each skin passed as the test parameter. One test compares abilities, layer and body
// with the skin's catalogue entry; the other sets the animal on flat terrain and steps the physics
// to measure its speed. SetUp adds the systems and registers the content before either test asks
// Resources for a template. The catalogue tests at the end use no engine and check rules between
// species and the naming of skins.
class PlayerTemplatesTest : public ::testing::TestWithParam<ReskinGameType> {
protected:
    void SetUp() override {
        AddGameSystems(engine, true);
        RegisterGameContent();
    }

    // Flat ground at height 0 around the origin, tagged as the game's terrain.
    void FlatGround() {
        // The heights are left as constructed, which is what makes the ground flat.
        HeightField field(33, 4.0f);
        GameObject* ground = engine.CreateObject("Terrain");
        ground->SetTag("Terrain");
        ground->SetLayer(WorldLayers::kTerrain);
        ground->AddComponent<TerrainCollider>(field);
    }

    test::TempPrefs prefs;
    Engine engine{3};
};

TEST_P(PlayerTemplatesTest, TemplateCarriesTheSpeciesAbilitiesAndBody) {
    const SpeciesInfo& species = SpeciesCatalog::Get(GetParam());
    GameObject* root = Resources::Instantiate(SpeciesCatalog::TemplatePath(GetParam()));
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<ZrPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->canFly, species.canFly);
    EXPECT_EQ(player->canHighFly, species.canHighFly);
    EXPECT_EQ(player->canSwim, species.canSwim);
    // The template should carry these numbers over from the catalogue unchanged, so only float
    // rounding is tolerated.
    EXPECT_FLOAT_EQ(player->swimmingYPos, species.swimmingYPos);
    EXPECT_FLOAT_EQ(player->flyingModelYPos, species.flyingModelYPos);
    EXPECT_FLOAT_EQ(player->attackRadius, species.attackRadius);
    EXPECT_EQ(root->layer(), WorldLayers::kPlayer);
    EXPECT_NE(root->GetComponent<Rigidbody>(), nullptr);

    // The body hangs under the root as a child found by this name, and both the rig and the poser
    // must sit on that same object.
    Transform* model = root->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    auto* rig = model->gameObject().GetComponent<CreatureRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_GT(rig->partCount(), 5);
    EXPECT_NE(model->gameObject().GetComponent<PlayerModelPoser>(), nullptr);
    // Each rig part has one renderer in the player's list, so a part missing from the list shows
    // up as a count mismatch.
    EXPECT_EQ(player->myRenderer.size(), static_cast<std::size_t>(rig->partCount()));
    // Body texture in slot 0, tattoo in the slot the player dresses.
    ASSERT_TRUE(player->myRenderer.front());
    // A slot index needs a list longer than itself: a tattoo index of 1 needs at least two
    // materials.
    EXPECT_GT(player->myRenderer.front()->materials.size(), static_cast<std::size_t>(player->tatooMatIndex));
}

TEST_P(PlayerTemplatesTest, FullStickRunsAtTwelveMetresASecond) {
    // The ground must exist before the animal does, as the animal starts 0.2 m up and drops onto
    // it during the settling second.
    FlatGround();
    GameObject* root =
        Resources::Instantiate(SpeciesCatalog::TemplatePath(GetParam()), {0.0f, 0.2f, 0.0f}, math::kIdentity);
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<ZrPlayer>();
    auto* body = root->GetComponent<Rigidbody>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(body, nullptr);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);  // settle on the ground
    // No camera flight runs in this test, so the flag that ends the opening is set by hand; until
    // then the player is held in place.
    player->isCameraRotationComplete = true;
    // Move is called once, not every frame: the player has to keep the last input through all 120
    // steps.
    player->Move({0.0f, 12.0f});
    const Vec3 from = root->transform().position();
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
    const float travelled = glm::length(math::Flat(root->transform().position() - from));
    // Twelve metres a second over 120 steps of 1/60 s is 24 m. The tolerance accepts 21.5 to 26.5
    // m, which leaves room for the time spent getting up to speed.
    EXPECT_NEAR(travelled, 24.0f, 2.5f) << NameOf(GetParam());
    EXPECT_EQ(player->state, Constants::PlayerState::kPlayerRunning);
    // A small vertical speed rules out an animal that is falling or, among the fliers, one that
    // has taken off.
    EXPECT_LT(std::abs(body->velocity().y), 1.0f) << "stays on the ground";
}

// The skins are listed by hand, so a new one must be added here to be tested. The last argument
// names each case after its skin; googletest needs these names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(EverySkin, PlayerTemplatesTest,
                         ::testing::Values(ReskinGameType::Mossgrove, ReskinGameType::Emberfall,
                                           ReskinGameType::Duskhollow, ReskinGameType::Stonewake,
                                           ReskinGameType::Skyreach, ReskinGameType::Frostvale),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST(SpeciesCatalogTest, TheSixSpeciesDifferWhereItMatters) {
    const auto& all = SpeciesCatalog::All();
    // A set drops duplicates, so its size matches the catalogue's at the end only if no two
    // species share a name.
    std::set<std::string> names;
    int highFliers = 0, swimmers = 0;
    float heaviest = 0.0f;
    ReskinGameType heavy = ReskinGameType::Mossgrove;
    for (const SpeciesInfo& s : all) {
        EXPECT_FALSE(s.mainCharacterName.empty());
        names.insert(s.mainCharacterName);
        if (s.canFly && s.canHighFly) {
            ++highFliers;
            // The glide after a high flight pushes up with 300: a lighter flier would rise for ever.
            EXPECT_GT(s.mass * 9.81f, 300.0f) << s.mainCharacterName;
        }
        // Swimming counts only together with a non-zero swimming height.
        if (s.canSwim && s.swimmingYPos != 0.0f) ++swimmers;
        // The strict comparison keeps the first of two equally heavy species.
        if (s.mass > heaviest) {
            heaviest = s.mass;
            heavy = s.skin;
        }
    }
    EXPECT_EQ(names.size(), all.size());
    EXPECT_GE(highFliers, 1);
    EXPECT_GE(swimmers, 1);
    EXPECT_FALSE(SpeciesCatalog::Get(heavy).canFly) << "the heaviest is a runner";
    // Looking up each skin and reading the skin back catches an entry filed under the wrong one.
    for (ReskinGameType skin : AllValues<ReskinGameType>()) EXPECT_EQ(SpeciesCatalog::Get(skin).skin, skin);
}

TEST(SpeciesCatalogTest, SkinsAreNamedAsTheirTemplateFolders) {
    EXPECT_EQ(SpeciesCatalog::TemplatePath(ReskinGameType::Mossgrove), "Mossgrove/Player");
    // The result is an optional; an empty one compares unequal to the skin, so a failed lookup
    // fails the check without throwing.
    EXPECT_EQ(SpeciesCatalog::SkinNamed("Skyreach"), ReskinGameType::Skyreach);
    // Matching is case-sensitive, and a name that fits no skin gives an empty optional.
    EXPECT_FALSE(SpeciesCatalog::SkinNamed("skyreach").has_value());
    EXPECT_FALSE(SpeciesCatalog::SkinNamed("").has_value());
}

}  // namespace
}  // namespace wk
