// The hint table: `name = "hint"` lines, each name one an object of the game asks under;
// a name nothing asks for, an empty hint, a name twice or a hint that is not text is an
// error of the file with its line, and the row is left out.
#include "game/content/TutorialData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {
namespace {

struct BadFile {
    const char* text;
    const char* error;  // a piece of the one error expected
};

class TutorialDataErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(TutorialDataErrorTest, TheFileIsRefusedWithTheLineAndTheKey) {
    auto file = DataFile::Parse(GetParam().text, "tutorial/hints.toml");
    const TutorialHints hints = TutorialHints::Read(*file);
    file->ReportUnread();
    ASSERT_EQ(file->Errors().size(), 1u) << (file->Errors().empty() ? "" : file->Errors()[0]);
    EXPECT_NE(file->Errors()[0].find(GetParam().error), std::string::npos) << file->Errors()[0];
    // The good row of the file is kept, the bad one left out.
    ASSERT_EQ(hints.rows.size(), 1u);
    EXPECT_EQ(hints.rows[0].key, "JumpButton");
}

INSTANTIATE_TEST_SUITE_P(Errors, TutorialDataErrorTest,
                         ::testing::Values(BadFile{"JumpButton = \"跳\"\nJumpButon = \"跳高\"\n",
                                                   "tutorial/hints.toml:2: JumpButon: no object"},
                                           BadFile{"JumpButton = \"跳\"\nEatButton = \"\"\n",
                                                   "tutorial/hints.toml:2: EatButton: the hint text is missing"},
                                           BadFile{"JumpButton = \"跳\"\nEatButton = 3\n",
                                                   "tutorial/hints.toml:2: EatButton"}));

TEST(TutorialDataTest, ANameTwiceDoesNotParse) {
    auto file = DataFile::Parse("JumpButton = \"跳\"\nJumpButton = \"再跳\"\n", "tutorial/hints.toml");
    EXPECT_FALSE(file->Ok());
    ASSERT_FALSE(file->Errors().empty());
    EXPECT_NE(file->Errors()[0].find("tutorial/hints.toml:2"), std::string::npos) << file->Errors()[0];
}

TEST(TutorialDataTest, TheShippedHintsExplainEveryObjectThatAsksOnceInFileOrder) {
    ASSERT_TRUE(GameData::Load());
    const auto& rows = GameData::Get().tutorial.rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().key, "Vitals");
    for (std::string_view name : TutorialHints::CheckNames()) {
        const auto n = std::count_if(rows.begin(), rows.end(), [&](const TutorialData& r) { return r.key == name; });
        EXPECT_EQ(n, 1) << name << " asks for a hint the file does not have";
    }
}

}  // namespace
}  // namespace wk
