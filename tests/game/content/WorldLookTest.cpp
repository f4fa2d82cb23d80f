// The shipped world looks: every skin has its own table, read without a complaint, and the
// six worlds differ where a player sees it first (sky, ground, trees); a bad value is
// reported with its file, line and key and keeps the default.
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

TEST(WorldLookTest, BadValuesAreReportedWithTheirLineAndKeepTheDefault) {
    const auto file = DataFile::Parse(
        "[Mossgrove]\n"
        "grass = [0.2, 1.7, 0.1]\n"
        "tree_kinds = [\"pine\", \"palm\"]\n"
        "weather = \"hail\"\n"
        "clouds = 900\n",
        "looks.toml");
    const WorldLook look = WorldLook::Read(file->Root().GetTable("Mossgrove"));
    const WorldLook fallback;
    EXPECT_EQ(look.grass, fallback.grass);
    EXPECT_EQ(look.treeKinds, std::vector<TreeKind>{TreeKind::Pine});  // the known kind stays
    EXPECT_EQ(look.weather, WorldWeather::kNone);
    EXPECT_EQ(look.clouds, fallback.clouds);
    ASSERT_EQ(file->Errors().size(), 4u);
    EXPECT_NE(file->Errors()[0].find("looks.toml:2"), std::string::npos) << file->Errors()[0];
    EXPECT_NE(file->Errors()[1].find("palm"), std::string::npos) << file->Errors()[1];
}

}  // namespace
}  // namespace wk
