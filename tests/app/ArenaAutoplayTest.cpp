// The arena played by the arena pilot through the real executable: the menu's grid starts
// the level, the report carries the arena object, a won level is stored with three stars
// and the next level then starts, while a level two steps ahead stays locked.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

std::string Arena(const std::string& json) {
    std::smatch m;
    return std::regex_search(json, m, std::regex("\"arena\":\\{[^}]*\\}")) ? m[0].str() : std::string{};
}

std::string Field(const std::string& arena, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(arena, m, std::regex("\"" + key + "\":\"?([^,\"}]*)"))) return {};
    return m[1].str();
}

class ArenaAutoplayTest : public ::testing::Test {
protected:
    std::string Play(int level) {
        const test::ProcessResult r = test::RunProcess(WK_WILDKIN_EXE,
                                                       {"--headless", "--autoplay", "--arena", std::to_string(level),
                                                        "--seed", "1", "--data-dir", data.Path().string()},
                                                       scratch.Path(), {{"WK_AUDIO", "null"}});
        EXPECT_EQ(r.code, 0) << r.err;
        return Arena(r.out);
    }

    test::TempDir data;
    test::TempDir scratch;
};

TEST_F(ArenaAutoplayTest, WinningLevelOneUnlocksLevelTwoButNotLevelThree) {
    const std::string three = Play(3);
    EXPECT_EQ(Field(three, "result"), "locked") << three;

    const std::string one = Play(1);
    ASSERT_EQ(Field(one, "result"), "won") << one;
    EXPECT_EQ(Field(one, "stars"), "3") << one;
    EXPECT_EQ(Field(one, "kills"), Field(one, "toKill")) << one;
    EXPECT_GT(std::stoi(Field(one, "timeLeft")), 0) << one;

    const std::string two = Play(2);
    EXPECT_NE(Field(two, "result"), "locked") << two;
    EXPECT_EQ(Field(two, "level"), "2") << two;
}

}  // namespace
}  // namespace wk
