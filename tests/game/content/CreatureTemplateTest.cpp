// Reading species: a value that cannot make a working creature is refused with the file,
// the line and the key; a good table reads as written.
#include "game/content/CreatureTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/CreaturePopulation.h"

namespace wk {
namespace {

// The species text followed by a [defaults] table that gives every key the text leaves
// out, as the shipped file's does: the cases below then differ only in what they test.
std::string WithDefaults(const std::string& text) {
    // Searches the plain text, so a key counts only at the start of a line, first in an inline
    // table or after a comma, with exactly this spacing. The table it stands in is not considered:
    // a death key in either animator or sound counts as given for both.
    auto given = [&](const std::string& key) {
        return text.find("\n" + key + " =") != std::string::npos || text.find("{ " + key + " =") != std::string::npos ||
               text.find(", " + key + " =") != std::string::npos;
    };
    // Joins the missing keys into the inside of an inline table. The comma goes in only once
    // something has been written, so the list has no leading or trailing separator.
    auto table = [&](const std::vector<std::pair<std::string, std::string>>& keys, std::string& out) {
        for (const auto& [key, value] : keys)
            if (!given(key)) out += (out.empty() ? "" : ", ") + key + " = " + value;
    };
    std::string d = "\n[defaults]\n";
    std::string top;
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"habitat", "\"land\""},
                                                          {"role", "\"prey\""},
                                                          {"isSmall", "false"},
                                                          {"canFly", "false"},
                                                          {"canDrown", "false"},
                                                          {"onWaterOnly", "false"},
                                                          {"attackInAir", "false"},
                                                          {"canChangeModelPosOnDeath", "false"},
                                                          {"canChangeModelPosOnAttack", "false"},
                                                          {"maxHealth", "80"},
                                                          {"rewardValue", "60"},
                                                          {"damageValue", "0"},
                                                          {"speed", "400"},
                                                          {"smallColliderMultiplier", "1"},
                                                          {"normalModelYPos", "0.0"},
                                                          {"flyingModelYPos", "1.0"},
                                                          {"deathModelYPos", "0.0"},
                                                          {"attackModelYPos", "0.0"},
                                                          {"placementYPosAdd", "0.0"},
                                                          {"patrolDistance", "0.0"},
                                                          {"enableRagdoll", "false"},
                                                          {"ragdollEnableDelayMultiplier", "1.0"},
                                                          {"canBeEaten", "true"},
                                                          {"modelScale", "1.0"},
                                                          {"mass", "60.0"},
                                                          {"markerColor", "[0.9, 0.2, 0.2]"}})
        if (!given(key)) d += key + " = " + value + "\n";
    std::string animator, sound;
    table({{"idle", "2.0"}, {"run", "0.6"}, {"attack", "1.0"}, {"death", "1.2"}}, animator);
    table({{"attackPitch", "1.0"}, {"death", "\"Roar\""}, {"deathPitch", "200.0"}}, sound);
    // A table whose keys are all given in the text is left out entirely, so no empty one is
    // written.
    if (!animator.empty()) d += "animator = { " + animator + " }\n";
    if (!sound.empty()) d += "sound = { " + sound + " }\n";
    return text + d;
}

TEST(CreatureTemplateTest, ReadsASpeciesAsWritten) {
    auto file = DataFile::Parse(WithDefaults(R"([Wolf]
role = "predator"
maxHealth = 80
damageValue = 20
speed = 520
animator = { attack = 1.25 }
[Wolf.body]
plan = "Quadruped"
bodyLength = 1.3
bodyColor = [0.3, 0.3, 0.3]
)"),
                                "species.toml");
    CreatureRoster roster;
    // The roster must read first. ReportUnread then turns the keys nobody asked for into errors,
    // and this is how a misspelt key comes to light.
    roster.Read(file->Root());
    file->ReportUnread();
    ASSERT_TRUE(file->Ok()) << file->Errors()[0];
    const CreatureTemplate* wolf = roster.Find("Wolf");
    ASSERT_NE(wolf, nullptr);
    // canAttack is not written in the text, so it has to follow from the values that are. The
    // animator table there sets only the attack length, and the other lengths come from the
    // defaults.
    EXPECT_TRUE(wolf->canAttack);
    EXPECT_EQ(wolf->damageValue, 20);
    EXPECT_FLOAT_EQ(wolf->attackLength, 1.25f);
    EXPECT_FLOAT_EQ(wolf->shape.bodyLength, 1.3f);
    EXPECT_EQ(wolf->TemplatePath(), "Creatures/Wolf");
}

// One refused species: what names the case, text is the table without its defaults, and expected
// may be any piece of the message, with or without the file and line.
struct BadSpecies {
    const char* what;
    const char* text;
    const char* expected;  // part of the one error
};

class CreatureTemplateRefusalTest : public ::testing::TestWithParam<BadSpecies> {};

TEST_P(CreatureTemplateRefusalTest, ImpossibleValueIsRefusedWithFileLineAndKey) {
    auto file = DataFile::Parse(WithDefaults(GetParam().text), "species.toml");
    CreatureRoster roster;
    roster.Read(file->Root());
    file->ReportUnread();
    // Exactly one error is required, so a follow-on complaint about the same mistake fails as
    // well. Stopping here also keeps the next line from reading an empty list.
    ASSERT_EQ(file->Errors().size(), 1u) << GetParam().what;
    EXPECT_NE(file->Errors()[0].find(GetParam().expected), std::string::npos) << file->Errors()[0];
}

// Some cases are wrong only together with a default. The fish has a valid onWaterOnly, but its
// habitat falls back to land, and the two do not fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreatureTemplateRefusalTest,
    ::testing::Values(
        BadSpecies{"negative health", "[Deer]\nspeed = 500\nmaxHealth = -5\n", "species.toml:3: Deer.maxHealth"},
        BadSpecies{"walker that cannot move", "[Deer]\nspeed = 0\n", "species.toml:2: Deer.speed"},
        BadSpecies{"unknown body plan", "[Deer]\n[Deer.body]\nplan = \"Snake\"\n",
                   "species.toml:3: Deer.body.plan: unknown body plan"},
        BadSpecies{"unknown role", "[Deer]\nrole = \"hunter\"\n", "Deer.role"},
        BadSpecies{"water-only on land", "[Fish]\nonWaterOnly = true\n", "Fish.onWaterOnly"},
        BadSpecies{"misspelt key", "[Deer]\nmaxHelth = 60\n", "species.toml:2: Deer.maxHelth: unknown key"},
        BadSpecies{"colour out of range", "[Deer]\nmarkerColor = [2.0, 0.0, 0.0]\n", "Deer.markerColor"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "water-only
        // on land" becomes "water_only_on_land". Names must stay unique after the change.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

TEST(CreaturePopulationTest, PoolNamingAnUnknownSpeciesIsRefused) {
    // The bare heading is enough for a valid Deer, because every value comes from the defaults.
    auto species = DataFile::Parse(WithDefaults("[Deer]\n"), "species.toml");
    CreatureRoster roster;
    // The roster has to be filled before the population is read, since pool entries are checked
    // against its species names.
    roster.Read(species->Root());
    auto pools = DataFile::Parse(
        "[defaults]\ngroup = {}\n[Mossgrove]\nplacementDifference = 30.0\npool = [ { species = \"Deer\", count = 4 },\n { species = \"Dragon\", count = 2 } ]\n",
        "pools.toml");
    CreaturePopulation population;
    population.Read(pools->Root(), roster);
    pools->ReportUnread();
    ASSERT_EQ(pools->Errors().size(), 1u);
    EXPECT_NE(pools->Errors()[0].find("Dragon"), std::string::npos);
    // The refused Dragon adds nothing and the valid Deer entry stays, so the pool holds 4 and not
    // 6.
    EXPECT_EQ(population.For(ReskinGameType::Mossgrove).PoolSize(), 4);
}

}  // namespace
}  // namespace wk
