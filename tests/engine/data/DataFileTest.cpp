/*
 * Parses small TOML texts and checks the values, defaults and error messages that come back. A
 * parsed file hands out its root table, whose typed getters return a default for absent keys and
 * record a wrong type as an error on the file. ReportUnread then adds an error for a key that no
 * getter asked for, so it must run after all the reads.
 */
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

const char* kCreatures = R"(# two creatures
[deer]
health = 60
speed = 4.5
flies = false
name = "鹿"
colour = [0.6, 0.4, 0.2]

[[deer.sounds]]
clip = "bleat"
)";

TEST(DataFileTest, TypedGettersReadValuesAndAnswerDefaultsForAbsentKeys) {
    auto file = DataFile::Parse(kCreatures, "creatures.toml");
    ASSERT_TRUE(file->Ok());
    const DataTable deer = file->Root().GetTable("deer");
    EXPECT_EQ(deer.GetInt("health", 0), 60);
    EXPECT_FLOAT_EQ(deer.GetFloat("speed", 0), 4.5f);
    EXPECT_FLOAT_EQ(deer.GetFloat("health", 0), 60.0f);  // a whole number reads as a number
    EXPECT_FALSE(deer.GetBool("flies", true));
    // The name is not ASCII, so this also checks that its bytes come through unchanged.
    EXPECT_EQ(deer.GetString("name"), "鹿");
    EXPECT_EQ(deer.GetVec3("colour", {}), Vec3(0.6f, 0.4f, 0.2f));
    EXPECT_EQ(deer.GetInt("reward", 7), 7);
    EXPECT_FALSE(file->Root().GetTable("wolf").IsPresent());
    // A table that is absent can still be read and answers with defaults, so callers need not test
    // IsPresent first.
    EXPECT_EQ(file->Root().GetTable("wolf").GetInt("health", 3), 3);
    ASSERT_EQ(deer.GetTables("sounds").size(), 1u);
    EXPECT_EQ(deer.GetTables("sounds")[0].GetString("clip"), "bleat");
    // Keys lists one level: the sounds sit inside deer and do not appear at the root.
    EXPECT_EQ(file->Root().Keys(), std::vector<std::string>{"deer"});
    // Every key in the text has been read by now, including the clip in the nested table, so
    // nothing is left to report. Asking for the absent reward and wolf adds no error either.
    file->ReportUnread();
    // The message is evaluated only when the check fails, so Errors()[0] is not reached while the
    // list is empty.
    EXPECT_TRUE(file->Ok()) << file->Errors()[0];
}

struct BadCase {
    const char* what;
    const char* text;
    const char* expected;  // the error line, from the file name on
};

// GoogleTest finds this overload through the argument's namespace and prints the case's
// description instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class DataFileErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DataFileErrorTest, ReportsFileLineAndKey) {
    auto file = DataFile::Parse(GetParam().text, "pool.toml");
    const DataTable root = file->Root();
    const DataTable deer = root.GetTable("deer");
    // One set of reads serves all the cases. Each text lacks some of these keys, which must not
    // count as errors, since exactly one error is expected.
    const int health = deer.GetInt("health", 0);
    deer.GetFloat("speed", 1);
    deer.GetVec3("colour", {});
    if (health < 0) deer.Error("health", "must not be negative");
    file->ReportUnread();
    // ASSERT guards the index on the next line.
    ASSERT_EQ(file->Errors().size(), 1u);
    EXPECT_EQ(file->Errors()[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileErrorTest,
    ::testing::Values(
        BadCase{"wrong type", "[deer]\nhealth = \"a lot\"\n", "pool.toml:2: deer.health: expected a whole number, found text"},
        BadCase{"fraction for a count", "[deer]\n\nhealth = 2.5\n", "pool.toml:3: deer.health: expected a whole number, found a number"},
        BadCase{"unknown key", "[deer]\nhealth = 5\nhelth = 5\n", "pool.toml:3: deer.helth: unknown key"},
        BadCase{"refused value", "[deer]\nhealth = -5\n", "pool.toml:2: deer.health: must not be negative"},
        BadCase{"short colour", "[deer]\ncolour = [1, 2]\n", "pool.toml:2: deer.colour: expected three numbers"},
        BadCase{"syntax", "[deer]\nhealth = = 5\n", "pool.toml:2: Error while parsing value: could not determine value type"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "wrong type"
        // becomes "wrong_type".
        std::string name = info.param.what;
        for (char& c : name) if (c == ' ') c = '_';
        return name;
    });

TEST(DataFileTest, KeysComeInTheOrderTheFileGivesThem) {
    auto file = DataFile::Parse("[wave]\nwolf = 2\nbear = 1\nhare = 4\n[wave.extra]\nadder = 1\n", "waves.toml");
    // The names are not in alphabetical order, so a sorted container would fail here. The
    // sub-table counts as a key, but its own key adder does not.
    EXPECT_EQ(file->Root().GetTable("wave").Keys(), (std::vector<std::string>{"wolf", "bear", "hare", "extra"}));
}

TEST(DataFileTest, AMissingFileIsAnErrorWithAnEmptyRoot) {
    auto file = DataFile::Load("/nonexistent/creatures.toml");
    EXPECT_FALSE(file->Ok());
    // The root stays usable after a failed load, so reading it yields defaults.
    EXPECT_EQ(file->Root().GetInt("x", 4), 4);
}

}  // namespace
}  // namespace wk
