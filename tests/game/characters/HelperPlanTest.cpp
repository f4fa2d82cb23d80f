// The helpers' layout file: what it places per world, and every mistake refused with its
// file and line; the shipped layout stands every helper on dry ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"
#include "game/content/HelperPlan.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// The other worlds as bare headers. A world may be empty but not absent, so without these lines
// each test would also collect "missing" errors. They go after the text under test to leave its
// line numbers alone.
constexpr const char* kOtherSkins = "[Emberfall]\n[Duskhollow]\n[Stonewake]\n[Skyreach]\n[Frostvale]\n";

std::vector<std::string> Errors(const std::string& mossgrove) {
    auto file = DataFile::Parse("[Mossgrove]\n" + mossgrove + kOtherSkins, "helpers.toml");
    HelperPlans::Read(file->Root(), &GameData::Get().creatures, &GameData::Get().strings);
    // Must follow Read: a key counts as unknown only once the reader has had its chance to ask for
    // it.
    file->ReportUnread();
    return file->Errors();
}

TEST(HelperPlanTest, ReadsEachKindOfHelper) {
    auto file =
        DataFile::Parse(std::string("[Mossgrove]\n"
                                    "[[Mossgrove.nymph]]\ngives = \"key\"\ntype = \"kSilver\"\nat = [1.0, 2.0]\n"
                                    "facing = 30.0\nguards = [\"Wolf\"]\n"
                                    "[[Mossgrove.wizard]]\nat = [3.0, 4.0]\nfacing = 0.0\n"
                                    "[[Mossgrove.wiseObject]]\nat = [5.0, 6.0]\ntips = [\"helpers.TipMap\"]\n"
                                    "disappearSeconds = 4.0\nreappearSeconds = 60.0\n") +
                            kOtherSkins,
                        "helpers.toml");
    const HelperPlans plans = HelperPlans::Read(file->Root(), &GameData::Get().creatures, &GameData::Get().strings);
    file->ReportUnread();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(file->Ok()) << file->Errors().front();
    const HelperPlan& p = plans.For(ReskinGameType::Mossgrove);
    ASSERT_EQ(p.nymphs.size(), 1u);
    EXPECT_EQ(p.nymphs[0].gives, PickUpType::kKey);
    // The type is a plain int because the same field holds a key type or a potion type; which one
    // it is depends on what the nymph gives.
    EXPECT_EQ(p.nymphs[0].type, static_cast<int>(KeyType::kSilver));
    EXPECT_EQ(p.nymphs[0].guards, std::vector<std::string>{"Wolf"});
    ASSERT_EQ(p.wizards.size(), 1u);
    EXPECT_EQ(p.wizards[0].at, Vec2(3.0f, 4.0f));
    ASSERT_EQ(p.wiseObjects.size(), 1u);
    EXPECT_FLOAT_EQ(p.wiseObjects[0].reappearSeconds, 60.0f);
    // A world with only its header reads as an empty plan, not as an error.
    EXPECT_TRUE(plans.For(ReskinGameType::Frostvale).nymphs.empty());
}

// One mistake and the error it must cause. The name becomes part of the test's name, so it must be
// unique and made of letters and digits only.
struct BadCase {
    const char* name;
    const char* entry;
    const char* where;  // "file:line: key"
    const char* what;
};

class HelperPlanErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(HelperPlanErrorTest, IsRefusedWithItsFileAndLine) {
    const std::vector<std::string> errors = Errors(GetParam().entry);
    ASSERT_FALSE(errors.empty()) << GetParam().name;
    // Place and reason must stand in the same message; two errors that each match one half do not
    // count. Further errors are tolerated, as one mistake may cause several.
    bool found = false;
    for (const std::string& e : errors)
        found |= e.find(GetParam().where) != std::string::npos && e.find(GetParam().what) != std::string::npos;
    EXPECT_TRUE(found) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, HelperPlanErrorTest,
    ::testing::Values(
        BadCase{
            "UnknownGuard",
            "[[Mossgrove.nymph]]\ngives = \"points\"\npoints = 5\nat = [0.0, 0.0]\nfacing = 0.0\nguards = [\"Dragon\"]\n",
            "helpers.toml:7", "'Dragon' is no species"},
        BadCase{
            "UnknownPotion",
            "[[Mossgrove.nymph]]\ngives = \"potion\"\ntype = \"kPurple\"\nat = [0.0, 0.0]\nfacing = 0.0\nguards = []\n",
            "helpers.toml:4", "not a potion"},
        BadCase{"UnknownGift", "[[Mossgrove.nymph]]\ngives = \"cake\"\nat = [0.0, 0.0]\nfacing = 0.0\nguards = []\n",
                "helpers.toml:3", "not one of potion, key, points"},
        BadCase{"OffTheTerrain", "[[Mossgrove.wizard]]\nat = [0.0, 700.0]\nfacing = 0.0\n", "helpers.toml:3",
                "off the terrain"},
        BadCase{"MissingKey", "[[Mossgrove.wizard]]\nat = [0.0, 10.0]\n", "helpers.toml:2", "facing: missing"},
        BadCase{"UnknownKey", "[[Mossgrove.wizard]]\nat = [0.0, 10.0]\nfacing = 0.0\nhat = \"red\"\n", "helpers.toml:5",
                "hat"},
        BadCase{
            "UnknownTip",
            "[[Mossgrove.wiseObject]]\nat = [0.0, 0.0]\ntips = [\"helpers.TipFly\"]\ndisappearSeconds = 5.0\nreappearSeconds = 9.0\n",
            "helpers.toml:4", "'helpers.TipFly' is no text"},
        BadCase{"NoTips",
                "[[Mossgrove.wiseObject]]\nat = [0.0, 0.0]\ntips = []\ndisappearSeconds = 5.0\nreappearSeconds = 9.0\n",
                "helpers.toml:4", "at least one tip"},
        BadCase{"NoPoints",
                "[[Mossgrove.nymph]]\ngives = \"points\"\npoints = 0\nat = [0.0, 0.0]\nfacing = 0.0\nguards = []\n",
                "helpers.toml:4", "above 0"},
        BadCase{"UnknownKind", "[[Mossgrove.troll]]\nat = [0.0, 0.0]\n", "helpers.toml:2", "troll"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves out the other worlds on purpose: one unknown name and several missing ones must all be
// reported in a single read. The errors are joined so that a failure prints the whole list.
TEST(HelperPlanTest, AnUnknownOrMissingWorldIsRefused) {
    auto file = DataFile::Parse("[Mossgrove]\n[Atlantis]\n", "helpers.toml");
    HelperPlans::Read(file->Root());
    std::string all;
    for (const std::string& e : file->Errors()) all += e + "\n";
    EXPECT_NE(all.find("helpers.toml:2: Atlantis: is no skin"), std::string::npos) << all;
    EXPECT_NE(all.find("Frostvale: missing"), std::string::npos) << all;
}

TEST(HelperPlanTest, TheShippedLayoutStandsEveryHelperOnDryGroundWithItemsForEveryCraft) {
    ASSERT_TRUE(GameData::Get().helpers.For(ReskinGameType::Mossgrove).wizards.size() > 0) << "the file is loaded";
    // The reader checks positions against this constant without building a terrain. If the world
    // changes size and the constant does not, "off the terrain" would be judged by the wrong
    // border.
    EXPECT_EQ(HelperPlans::kWorldHalfExtent, WorldTerrain(1).HalfSize()) << "the load check knows the world's size";
    const WorldTerrain terrain(1);
    // Every skin is checked against the same terrain, the one from seed 1.
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        SCOPED_TRACE(std::string(NameOf(skin)));
        const HelperPlan& plan = GameData::Get().helpers.For(skin);
        std::vector<Vec2> spots;
        int potions = 0, keys = 0;
        for (const NymphPlacement& n : plan.nymphs) {
            spots.push_back(n.at);
            // Each type sets its own bit, so two nymphs with the same potion count once. Types 0
            // to 3 together give 1 + 2 + 4 + 8 = 15; without type 2 the result would be 11.
            potions |= n.gives == PickUpType::kPotion ? 1 << n.type : 0;
            keys |= n.gives == PickUpType::kKey ? 1 << n.type : 0;
        }
        for (const WizardPlacement& w : plan.wizards) spots.push_back(w.at);
        for (const WiseObjectPlacement& w : plan.wiseObjects) spots.push_back(w.at);
        EXPECT_EQ(potions, 15) << "all four potions are offered: the crafts need them";
        EXPECT_EQ(keys, 15) << "all four keys are offered";
        EXPECT_FALSE(plan.wizards.empty());
        EXPECT_FALSE(plan.wiseObjects.empty());
        for (const Vec2& at : spots) {
            EXPECT_FALSE(terrain.IsUnderWater(at.x, at.y)) << at.x << ", " << at.y;
            EXPECT_FALSE(terrain.InLava(at.x, at.y)) << at.x << ", " << at.y;
            EXPECT_GT(terrain.Flatness(at.x, at.y), 0.8f) << at.x << ", " << at.y << " is too steep to stand on";
        }
    }
}

}  // namespace
}  // namespace wk
