// The player species file: each skin's tuning is read whole from data/player/species.toml,
// and a mistake in it is reported as "file:line: key: what" instead of played with.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/SpeciesCatalog.h"

namespace wk {
namespace {

// True if one error contains the part, so a case can give a whole "file:line: key" or just a
// table's name.
bool Mentions(const DataFile& f, const std::string& part) {
    for (const std::string& e : f.Errors())
        if (e.find(part) != std::string::npos) return true;
    return false;
}

TEST(SpeciesCatalogTest, TheShippedSpeciesDifferWhereTheirAnimalsDo) {
    const SpeciesInfo& wolf = SpeciesCatalog::Get(ReskinGameType::Mossgrove);
    const SpeciesInfo& griffin = SpeciesCatalog::Get(ReskinGameType::Skyreach);
    const SpeciesInfo& otter = SpeciesCatalog::Get(ReskinGameType::Frostvale);
    EXPECT_EQ(wolf.mainCharacterName, "森林狼");
    EXPECT_FALSE(wolf.canSwim);
    EXPECT_TRUE(otter.canSwim);
    EXPECT_TRUE(griffin.canHighFly);
    // Weight has to beat the lift of gliding: a mass of 20 weighs 196.2, so its glideForce would
    // have to stay below that.
    EXPECT_GT(griffin.mass * 9.81f, griffin.glideForce) << "a glider must come down";
    for (const SpeciesInfo& s : SpeciesCatalog::All()) {
        EXPECT_FLOAT_EQ(s.jumpImpulse, 200.0f) << NameOf(s.skin);
        EXPECT_EQ(s.attackCap, 200) << NameOf(s.skin);
    }
}

TEST(SpeciesCatalogTest, MistakesAreReportedWithTheirLine) {
    auto file = DataFile::Parse(R"(
[Mossgrove]
mainCharacterName = "狼"
musicTempo = 900.0
[Mossgrove.body]
plan = "Quadruped"

[Skyreach]
mainCharacterName = "狮鹫"
canHighFly = true
mass = 20.0
[Skyreach.body]
plan = "Flier"

[Atlantis]
mainCharacterName = "?"
)",
                                "species.toml");
    // Reading does not stop at the first mistake. The errors gather in the file while the catalog
    // is still returned, which is why one text can hold all the mistakes checked below.
    const SpeciesCatalog::Species species = SpeciesCatalog::Read(file->Root());
    EXPECT_TRUE(Mentions(*file, "species.toml:4: Mossgrove.musicTempo")) << file->Errors().size();
    EXPECT_TRUE(Mentions(*file, "Skyreach.mass"));
    EXPECT_TRUE(Mentions(*file, "Atlantis"));
    EXPECT_TRUE(Mentions(*file, "Emberfall")) << "a skin without its table";
    EXPECT_TRUE(Mentions(*file, "species.toml:2: Mossgrove.appName: is missing")) << "every key is given";
    // The result is indexed by the enum's number, and even a skin without a table gets an entry
    // that carries its own skin.
    EXPECT_EQ(species[static_cast<int>(ReskinGameType::Emberfall)].skin, ReskinGameType::Emberfall);
}

}  // namespace
}  // namespace wk
