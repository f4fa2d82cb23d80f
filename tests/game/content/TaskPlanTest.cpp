// The task markers file: the shipped one reads cleanly with a chain in every world, and
// each kind of mistake is refused with the file, its line and the key.
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"
#include "game/content/TaskPlan.h"

namespace wk {
namespace {

// One good marker of Mossgrove; a case replaces a line of it or adds markers.
std::string Good(const std::string& world = "Mossgrove", int task = 1, int mini = -1, const std::string& extra = "") {
    return "[[" + world + ".marker]]\ntask = " + std::to_string(task) + "\nmini = " + std::to_string(mini) +
           "\nsite = \"drinkShore\"\noffset = [1.0, 2.0]\nreward = 500\ntext = \"tasks.Drink\"\n"
           "color = [0.3, 0.7, 1.0]\nrevealedBy = \"\"\n" +
           extra;
}

// Empty tables for the five worlds besides Mossgrove. They are appended behind the text under
// test, so its line numbers stay put, and TOML accepts [Emberfall] even after an
// [[Emberfall.marker]].
std::string OtherWorlds() {
    std::string s;
    for (const char* w : {"Emberfall", "Duskhollow", "Stonewake", "Skyreach", "Frostvale"})
        s += "[" + std::string(w) + "]\n";
    return s;
}

// Carries a copy of the errors, since the parsed file is gone once ReadText returns.
struct Read {
    TaskPlan plan;
    std::vector<std::string> errors;
};

Read ReadText(const std::string& text) {
    auto file = DataFile::Parse(text + OtherWorlds(), "tasks.toml");
    Read r;
    // Text keys and boss names are checked against the shipped tables, so the names used by Good()
    // must exist there.
    r.plan = TaskPlan::Read(file->Root(), &GameData::Get().strings, &GameData::Get().bosses);
    // Must follow the read, as it reports the keys nobody has asked for; that is how the unknown
    // key "glow" becomes an error. The errors are copied only after it.
    file->ReportUnread();
    r.errors = file->Errors();
    return r;
}

TEST(TaskPlan, AGoodMarkerReadsWithEveryField) {
    const Read r = ReadText(Good());
    // The streamed front() is evaluated only when the assertion fails, and then there is at least
    // one error.
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    ASSERT_EQ(r.plan.For(ReskinGameType::Mossgrove).size(), 1u);
    const TaskMarkerEntry& m = r.plan.For(ReskinGameType::Mossgrove)[0];
    EXPECT_EQ(m.task, 1);
    EXPECT_EQ(m.mini, -1);
    EXPECT_EQ(m.site, "drinkShore");
    EXPECT_FLOAT_EQ(m.offset.y, 2.0f);
    EXPECT_EQ(m.reward, 500);
    EXPECT_EQ(m.text, "tasks.Drink");
    EXPECT_FALSE(m.revealedBy.has_value());
}

TEST(TaskPlan, MiniTasksLearnHowManyTheirTaskHas) {
    // The markers come in the order 2, 1, 3, so the count cannot be taken from the position or
    // from the first one read: all three must end up with 3.
    const Read r = ReadText(Good("Mossgrove", 5, 2) + Good("Mossgrove", 5, 1) + Good("Mossgrove", 5, 3));
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    for (const TaskMarkerEntry& m : r.plan.For(ReskinGameType::Mossgrove)) EXPECT_EQ(m.maxMiniTasks, 3);
}

struct BadCase {
    const char* name;
    std::string text;
    // Has to occur in the same error as `what`; two errors with one half each do not count.
    const char* where;  // "tasks.toml:<line>: <key>"
    const char* what;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }


class TaskPlanErrorTest : public ::testing::TestWithParam<BadCase> {};

// Changes the first occurrence only. `from` must be in the text: otherwise find gives npos and
// replace throws std::out_of_range.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST_P(TaskPlanErrorTest, IsRefusedWithFileLineAndKey) {
    const Read r = ReadText(GetParam().text);
    ASSERT_FALSE(r.errors.empty()) << GetParam().name;
    bool found = false;
    // Any error may be the matching one, because one mistake can lead to further errors.
    for (const std::string& e : r.errors)
        found =
            found || (e.find(GetParam().where) != std::string::npos && e.find(GetParam().what) != std::string::npos);
    EXPECT_TRUE(found) << GetParam().name << ": " << r.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, TaskPlanErrorTest,
    ::testing::Values(
        BadCase{"UnknownSite", Replace(Good(), "drinkShore", "volcano"), "tasks.toml:4: Mossgrove.marker",
                "is no landmark"},
        BadCase{"UnknownText", Replace(Good(), "tasks.Drink", "tasks.Nothing"), "tasks.toml:7: Mossgrove.marker",
                "no key of the strings"},
        BadCase{"UnknownBoss", Replace(Good(), "revealedBy = \"\"", "revealedBy = \"Godzilla\""),
                "tasks.toml:9:", "is no boss"},
        BadCase{"BossOffTheLadder", Replace(Good(), "revealedBy = \"\"", "revealedBy = \"Pterodactly\""),
                "tasks.toml:9:", "not on the boss ladder"},
        BadCase{"BossSiteWithoutBoss", Replace(Good(), "drinkShore", "boss"), "tasks.toml:4:", "name the boss"},
        BadCase{"NegativeReward", Replace(Good(), "reward = 500", "reward = -1"), "tasks.toml:6: Mossgrove.marker",
                "below 0"},
        BadCase{"OffTheGround", Replace(Good(), "[1.0, 2.0]", "[40.0, 2.0]"), "tasks.toml:5: Mossgrove.marker",
                "off its landmark"},
        BadCase{"OneNumberOffset", Replace(Good(), "[1.0, 2.0]", "[1.0]"), "tasks.toml:5:", "two numbers"},
        BadCase{"MissingKey", Replace(Good(), "reward = 500\n", ""), "tasks.toml:1:", "reward: is missing"},
        BadCase{"UnknownKey", Good("Mossgrove", 1, -1, "glow = 3\n"), "tasks.toml:10:", "glow"},
        BadCase{"TaskNumberZero", Replace(Good(), "task = 1", "task = 0"), "tasks.toml:2:", "start at 1"},
        BadCase{"MiniOutOfRange", Good("Mossgrove", 1, 12), "tasks.toml:3:", "from 1 to 9"},
        BadCase{"DuplicateWholeTask", Good() + Good(), "tasks.toml:11:", "has a marker already"},
        BadCase{"TaskInTwoWorlds", Good() + "[[Emberfall.marker]]\n" + Good().substr(Good().find('\n') + 1),
                "tasks.toml:11:", "belongs to Mossgrove"},
        BadCase{"DuplicateMini", Good("Mossgrove", 5, 1) + Good("Mossgrove", 5, 1),
                "tasks.toml:12:", "mini task 1 of task 5"},
        BadCase{"WholeAndMini", Good("Mossgrove", 5, 1) + Good("Mossgrove", 5, -1),
                "tasks.toml:11:", "has a marker already"},
        BadCase{"MiniGap", Good("Mossgrove", 5, 1) + Good("Mossgrove", 5, 3), "tasks.toml:12:", "skips a mini task"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskPlan, TheShippedFileGivesEveryWorldTheWholeChain) {
    ASSERT_TRUE(GameData::Load()) << GameData::Errors().front();
    const TaskPlan& plan = GameData::Get().tasks;
    // Gathered across all worlds, to find a task number used by two of them.
    std::set<int> numbers;
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        // Adds the world's name to each failure in this round of the loop, as the checks on single
        // markers do not give it.
        SCOPED_TRACE(std::string(NameOf(skin)));
        const auto& markers = plan.For(skin);
        // A set, because the mini tasks of a task are separate markers with the same number: three
        // markers of task 5 count as one task.
        std::set<int> tasks;
        bool revealed = false;
        for (const TaskMarkerEntry& m : markers) {
            tasks.insert(m.task);
            revealed = revealed || m.revealedBy.has_value();
            EXPECT_GT(m.reward, 0);
        }
        EXPECT_EQ(tasks.size(), 6u) << "drink, hunt, family, chest, gather, clan";
        EXPECT_TRUE(revealed) << "the clan's marker waits for its king";
        // Goes over the distinct numbers, not the markers; otherwise a task's second mini task
        // would look like a second world. The insert reports false when an earlier world already
        // holds the number.
        for (int t : tasks) EXPECT_TRUE(numbers.insert(t).second) << "task " << t << " in two worlds";
    }
}

}  // namespace
}  // namespace wk
