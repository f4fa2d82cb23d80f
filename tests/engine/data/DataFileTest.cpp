/*
 * Checks how TOML text becomes typed tables, and the exact error lines that bad text produces. A
 * test parses a string or loads a path, takes tables from the root and reads keys, either through
 * Get calls that answer a default or through Require calls that report what is absent. Errors from
 * all tables of a file gather in that file's one list, which the tests then inspect. ReportUnread
 * has to follow the reads, because it turns keys that nobody asked for into errors. The two
 * parameterised suites share one row type, and each row holds a single defect that must yield a
 * single error.
 */
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace wk {
namespace {

// Holds one value for each kind of getter, including non-ASCII text and an array of tables. The
// first test reads every key; one added here must be read there too, or ReportUnread will call it
// unknown.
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
    // The default is the opposite of the file's value, so a getter that merely echoed its default
    // would fail.
    EXPECT_FALSE(deer.GetBool("flies", true));
    EXPECT_EQ(deer.GetString("name"), "鹿");
    EXPECT_EQ(deer.GetVec3("colour", {}), Vec3(0.6f, 0.4f, 0.2f));
    EXPECT_EQ(deer.GetInt("reward", 7), 7);
    // An absent table still comes back as a usable object whose getters answer their defaults, so
    // calls can be chained without a check. Neither this nor the absent reward key counts as an
    // error, as the final Ok shows.
    EXPECT_FALSE(file->Root().GetTable("wolf").IsPresent());
    EXPECT_EQ(file->Root().GetTable("wolf").GetInt("health", 3), 3);
    ASSERT_EQ(deer.GetTables("sounds").size(), 1u);
    EXPECT_EQ(deer.GetTables("sounds")[0].GetString("clip"), "bleat");
    EXPECT_EQ(file->Root().Keys(), std::vector<std::string>{"deer"});
    file->ReportUnread();
    // gtest evaluates the streamed message only on failure, so the empty list is not indexed when
    // the check passes.
    EXPECT_TRUE(file->Ok()) << file->Errors()[0];
}

// Plain pointers to string literals, which live as long as the program, so gtest can copy rows
// freely.
struct BadCase {
    const char* what;
    const char* text;
    const char* expected;  // the error line, from the file name on
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failure would print the row's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class DataFileErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DataFileErrorTest, ReportsFileLineAndKey) {
    // Every row goes through the same reads. Keys a row leaves out fall back to defaults without
    // complaint, so only its own defect is reported; after a syntax error all reads fall back this
    // way.
    auto file = DataFile::Parse(GetParam().text, "pool.toml");
    const DataTable root = file->Root();
    const DataTable deer = root.GetTable("deer");
    const int health = deer.GetInt("health", 0);
    deer.GetFloat("speed", 1);
    deer.GetVec3("colour", {});
    // Lets the caller refuse a value that parsed well, with the same file, line and key prefix as
    // the built-in errors. An absent health reads as 0 and so does not trigger it.
    if (health < 0) deer.Error("health", "must not be negative");
    // A key whose value was refused still counts as read; otherwise the bad rows would gain a
    // second, unknown-key error.
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u);
    EXPECT_EQ(file->Errors()[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileErrorTest,
    ::testing::Values(
        BadCase{"wrong type", "[deer]\nhealth = \"a lot\"\n",
                "pool.toml:2: deer.health: expected a whole number, found text"},
        BadCase{"fraction for a count", "[deer]\n\nhealth = 2.5\n",
                "pool.toml:3: deer.health: expected a whole number, found a number"},
        BadCase{"unknown key", "[deer]\nhealth = 5\nhelth = 5\n", "pool.toml:3: deer.helth: unknown key"},
        BadCase{"refused value", "[deer]\nhealth = -5\n", "pool.toml:2: deer.health: must not be negative"},
        BadCase{"short colour", "[deer]\ncolour = [1, 2]\n", "pool.toml:2: deer.colour: expected three numbers"},
        BadCase{"syntax", "[deer]\nhealth = = 5\n",
                "pool.toml:2: Error while parsing value: could not determine value type"},
        BadCase{"empty colour", "[deer]\ncolour = []\n", "pool.toml:2: deer.colour: expected three numbers"},
        BadCase{"not a number", "[deer]\nspeed = nan\n", "pool.toml:2: deer.speed: must be a finite number"},
        BadCase{"infinite", "[deer]\nspeed = -inf\n", "pool.toml:2: deer.speed: must be a finite number"},
        BadCase{"beyond a float", "[deer]\nspeed = 1e308\n", "pool.toml:2: deer.speed: must be a finite number"},
        BadCase{"infinite colour part", "[deer]\ncolour = [0.1, inf, 0.2]\n",
                "pool.toml:2: deer.colour: must be finite numbers"}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so "wrong type"
        // becomes "wrong_type". Names must also be unique within a suite, so no two rows may share
        // the same text.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

class DataFileRequiredTest : public ::testing::TestWithParam<BadCase> {};

// What a reader of required values sees: the line of the table for what is missing.
TEST_P(DataFileRequiredTest, ReportsWhatIsMissingOrEmpty) {
    auto file = DataFile::Parse(GetParam().text, "pool.toml");
    // Here absence is itself an error, so each row must supply all three keys apart from its one
    // defect.
    const DataTable deer = file->Root().RequireTable("deer");
    deer.RequireInt("health");
    deer.RequireString("name");
    deer.RequireStrings("sounds");
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u) << file->Errors()[0];
    EXPECT_EQ(file->Errors()[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileRequiredTest,
                         ::testing::Values(BadCase{"missing key", "\n[deer]\nname = \"鹿\"\nsounds = [\"bleat\"]\n",
                                                   "pool.toml:2: deer.health: is missing"},
                                           BadCase{"empty name",
                                                   "[deer]\nhealth = 5\nname = \"\"\nsounds = [\"bleat\"]\n",
                                                   "pool.toml:3: deer.name: must not be empty"},
                                           BadCase{"empty list", "[deer]\nhealth = 5\nname = \"鹿\"\nsounds = []\n",
                                                   "pool.toml:4: deer.sounds: must not be an empty list"}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(DataFileTest, AMissingTableIsReportedOnceNotKeyByKey) {
    auto file = DataFile::Parse("[wolf]\nhealth = 5\n", "pool.toml");
    // Reading wolf's only key keeps ReportUnread from adding an error about it.
    file->Root().GetTable("wolf").RequireInt("health");
    const DataTable deer = file->Root().RequireTable("deer");
    // Once the table itself has been reported, Require calls on it answer 0 or empty text and add
    // nothing to the list.
    EXPECT_EQ(deer.RequireInt("health"), 0);
    EXPECT_EQ(deer.RequireString("name"), "");
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u) << file->Errors()[1];
    EXPECT_NE(file->Errors()[0].find("deer: the table is missing"), std::string::npos) << file->Errors()[0];
}

TEST(DataFileTest, AnInheritingTableReadsWhatItLeavesOutFromItsDefaults) {
    auto file = DataFile::Parse(R"([defaults]
speed = 4.0
flies = false
sound = { pitch = 1.0, clip = "bleat" }

[deer]
speed = 5.5
sound = { clip = "bell" }

[hare]
)",
                                "pool.toml");
    const DataTable defaults = file->Root().RequireTable("defaults");
    // Lookup goes to the entry first and to defaults second, key by key. The entry's sound table
    // does not replace the default one whole: clip comes from deer, pitch from defaults.
    const DataTable deer = file->Root().RequireTable("deer").Inheriting(defaults);
    const DataTable hare = file->Root().RequireTable("hare").Inheriting(defaults);
    EXPECT_FLOAT_EQ(deer.RequireFloat("speed"), 5.5f);  // its own value wins
    EXPECT_FLOAT_EQ(hare.RequireFloat("speed"), 4.0f);
    EXPECT_FALSE(deer.RequireBool("flies"));
    EXPECT_EQ(deer.RequireTable("sound").RequireString("clip"), "bell");
    EXPECT_FLOAT_EQ(deer.RequireTable("sound").RequireFloat("pitch"), 1.0f);  // the sub-table inherits too
    EXPECT_EQ(hare.RequireTable("sound").RequireString("clip"), "bleat");
    // Absent from both tables, so the error names the entry, not defaults, and gives the line of
    // the hare header.
    EXPECT_EQ(hare.RequireInt("health"), 0);
    // Each default has been read through at least one heir: speed and clip through hare, flies and
    // pitch through deer. Dropping one of those reads would add an unknown-key error.
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u);
    EXPECT_EQ(file->Errors()[0], "pool.toml:10: hare.health: is missing");
}

TEST(DataFileTest, ADefaultThatNoEntryReadsIsAnUnknownKey) {
    auto file = DataFile::Parse("[defaults]\nspeed = 4.0\n[deer]\nspeed = 5.0\n", "pool.toml");
    // The entry's own speed satisfies the read, so the default is never consulted and stays
    // unread. This is how a misspelt default comes to light.
    file->Root().RequireTable("deer").Inheriting(file->Root().RequireTable("defaults")).RequireFloat("speed");
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u);
    EXPECT_EQ(file->Errors()[0], "pool.toml:2: defaults.speed: unknown key");
}

TEST(DataFileTest, AFileThatHoldsNothingOrIsAFolderIsRefused) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "empty.toml") << "";
    std::ofstream(dir / "comments.toml") << "# only a comment\n\n";
    std::filesystem::create_directory(dir / "folder.toml");
    // The last name is never created, which covers a missing file in the same loop.
    for (const char* name : {"empty.toml", "comments.toml", "folder.toml", "absent.toml"}) {
        auto file = DataFile::Load(dir / name);
        ASSERT_EQ(file->Errors().size(), 1u) << name;
        EXPECT_NE(file->Errors()[0].find(name), std::string::npos) << file->Errors()[0];
    }
    EXPECT_NE(DataFile::Load(dir / "folder.toml")->Errors()[0].find("is a folder"), std::string::npos);
    std::ofstream(dir / "good.toml") << "speed = 1.0\n";
    // The unread speed key does no harm here, because unread keys become errors only when
    // ReportUnread is called.
    EXPECT_TRUE(DataFile::Load(dir / "good.toml")->Ok());
}

TEST(DataFileTest, KeysComeInTheOrderTheFileGivesThem) {
    // The names are deliberately out of alphabetical order, so a sorted map would fail. A
    // sub-table counts as a key of its parent, but its own keys do not.
    auto file = DataFile::Parse("[wave]\nwolf = 2\nbear = 1\nhare = 4\n[wave.extra]\nadder = 1\n", "waves.toml");
    EXPECT_EQ(file->Root().GetTable("wave").Keys(), (std::vector<std::string>{"wolf", "bear", "hare", "extra"}));
}

TEST(DataFileTest, AMissingFileIsAnErrorWithAnEmptyRoot) {
    auto file = DataFile::Load("/nonexistent/creatures.toml");
    EXPECT_FALSE(file->Ok());
    // Even a failed load returns an object with a root that answers defaults, so callers can read
    // first and check Ok later.
    EXPECT_EQ(file->Root().GetInt("x", 4), 4);
}

}  // namespace
}  // namespace wk
