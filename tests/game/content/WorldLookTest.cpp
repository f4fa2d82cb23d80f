// The shipped world looks: every skin has its own table, read without a complaint, and the
// six worlds differ where a player sees it first (sky, ground, trees); a bad value is
// reported with its file, line and key, and so is a key the table leaves out.
#include <gtest/gtest.h>

#include <set>

#include "engine/data/DataFile.h"
#include "game/core/EnumNames.h"
#include "game/content/WorldLook.h"

namespace wk {
namespace {

TEST(WorldLookTest, EverySkinHasItsOwnWorldReadWithoutErrors) {
    const auto file = DataFile::Load(DataPaths::File(WorldLook::kFile));
    std::set<std::tuple<float, float, float>> skies, grounds;
    std::set<std::vector<TreeKind>> forests;
    for (ReskinGameType s : AllValues<ReskinGameType>()) {
        const DataTable t = file->Root().GetTable(NameOf(s));
        ASSERT_TRUE(t.IsPresent()) << NameOf(s);
        const WorldLook look = WorldLook::Read(t);
        skies.insert({look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b});
        grounds.insert({look.grass.r, look.grass.g, look.grass.b});
        forests.insert(look.treeKinds);
    }
    file->ReportUnread();
    ASSERT_TRUE(file->Ok()) << file->Errors().front();
    EXPECT_EQ(skies.size(), 6u);
    EXPECT_EQ(grounds.size(), 6u);
    EXPECT_GE(forests.size(), 5u);
    EXPECT_TRUE(WorldLook::For(ReskinGameType::Frostvale).iceEdge);
    EXPECT_EQ(WorldLook::For(ReskinGameType::Emberfall).weather, WorldWeather::kEmbers);
}

TEST(WorldLookTest, BadValuesAndMissingKeysAreReportedWithTheirLine) {
    const auto file = DataFile::Parse(
        "[Mossgrove]\n"
        "grass = [0.2, 1.7, 0.1]\n"
        "tree_kinds = [\"pine\", \"palm\"]\n"
        "weather = \"hail\"\n"
        "clouds = 900\n",
        "looks.toml");
    const WorldLook look = WorldLook::Read(file->Root().GetTable("Mossgrove"));
    EXPECT_EQ(look.treeKinds, std::vector<TreeKind>{TreeKind::Pine});  // the known kind stays
    EXPECT_EQ(look.weather, WorldWeather::kNone);
    std::vector<std::string> refused, missing;
    for (const std::string& e : file->Errors())
        (e.find("is missing") != std::string::npos ? missing : refused).push_back(e);
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_NE(refused[0].find("looks.toml:2: Mossgrove.grass"), std::string::npos) << refused[0];
    EXPECT_NE(refused[1].find("palm"), std::string::npos) << refused[1];
    EXPECT_NE(refused[2].find("looks.toml:5: Mossgrove.clouds"), std::string::npos) << refused[2];
    EXPECT_NE(refused[3].find("looks.toml:4: Mossgrove.weather"), std::string::npos) << refused[3];
    // Every other key of a look is missing, each against the table's line.
    ASSERT_EQ(missing.size(), 33u);
    EXPECT_EQ(missing[0], "looks.toml:1: Mossgrove.sky_top: is missing");
}

}  // namespace
}  // namespace wk
