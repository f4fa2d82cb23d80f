// The headless runner with the autopilot, run as the real executable: for every skin a
// short session starts from the menu, and the report shows the animal moved, jumped,
// bit and drank.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

using RunResult = test::ProcessResult;

// A number in the report: "key":N (the first one of that name).
double Number(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1.0;
    return std::stod(m[1].str());
}

std::string Text(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\":\"([^\"]*)\""))) return {};
    return m[1].str();
}

class HeadlessAutoplayTest : public ::testing::Test {
protected:
    RunResult Wildkin(const std::vector<std::string>& args) {
        return test::RunProcess(WK_WILDKIN_EXE, args, scratch.Path(), {{"WK_AUDIO", "null"}});
    }

    test::TempDir data;
    test::TempDir scratch;
};

class EverySkin : public HeadlessAutoplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EverySkin, AShortAutoplayMovesJumpsBitesAndDrinks) {
    const RunResult r = Wildkin({"--headless", "--autoplay", "--seconds", "60", "--seed", "1", "--skin", GetParam(),
                                 "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Text(r.out, "skin"), GetParam());
    EXPECT_NEAR(Number(r.out, "gameSeconds"), 60.0, 0.1) << r.out;
    EXPECT_EQ(Number(r.out, "frames"), 3600.0) << r.out;
    EXPECT_GT(Number(r.out, "distance"), 50.0) << r.out;
    EXPECT_GE(Number(r.out, "jumps"), 1.0) << r.out;
    EXPECT_GE(Number(r.out, "bites"), 1.0) << r.out;
    EXPECT_GE(Number(r.out, "drinks"), 1.0) << r.out;
    EXPECT_EQ(Number(r.out, "deaths"), -1.0) << "no death in the report: " << r.out;
    EXPECT_NE(Text(r.out, "playerState"), "kPlayerDead") << r.out;
    EXPECT_EQ(Text(r.out, "session"), "kGameStateStarted") << r.out;
    // Every skin's world holds the boss ladder: its first level stands at its landmarks.
    EXPECT_EQ(Text(r.out, "ladderLevel"), "bosses") << r.out;
    EXPECT_EQ(Number(r.out, "bossesPlaced"), 3.0) << r.out;
    // The animals' planted feet stand on the world's terrain, not on the plane under each body.
    EXPECT_GT(Number(r.out, "feet"), 0.0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Skins, EverySkin,
                         ::testing::Values("Mossgrove", "Emberfall", "Duskhollow", "Stonewake", "Skyreach",
                                           "Frostvale"));

// Two minutes of play in a populated world: creatures are placed and provoked, the
// autopilot hunts and kills, and no creature nor the animal stays stuck for 5 s.
TEST_F(HeadlessAutoplayTest, TheAutopilotHuntsInAPopulatedWorldAndNothingStaysStuck) {
    const RunResult r = Wildkin({"--headless", "--autoplay", "--seconds", "120", "--seed", "1", "--skin", "Mossgrove",
                                 "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_NE(r.out.find("\"creatures\":{"), std::string::npos) << r.out;
    EXPECT_GT(Number(r.out, "placed"), 10.0) << r.out;
    EXPECT_GT(Number(r.out, "provoked"), 0.0) << r.out;
    EXPECT_GE(Number(r.out, "killed"), 1.0) << r.out;
    // The kills' points are kept in the store; "points" is only the present life's, and a
    // death in the two minutes starts it again.
    EXPECT_GT(Number(r.out, "balance"), 0.0) << r.out;
    EXPECT_GE(Number(r.out, "longestStuckSeconds"), 0.0) << r.out;
    EXPECT_LT(Number(r.out, "longestStuckSeconds"), 5.0) << r.out;
    EXPECT_GE(Number(r.out, "autopilotLongestStuckSeconds"), 0.0) << r.out;
    EXPECT_LT(Number(r.out, "autopilotLongestStuckSeconds"), 5.0) << r.out;
}

TEST_F(HeadlessAutoplayTest, TheSameSeedPlaysTheSameSession) {
    auto run = [&] {
        test::TempDir fresh;
        RunResult r = Wildkin({"--headless", "--autoplay", "--seconds", "30", "--seed", "5", "--skin", "Emberfall",
                               "--data-dir", fresh.Path().string()});
        // Everything but the wall clock.
        return std::regex_replace(r.out, std::regex("\"wallSeconds\":[0-9.]+"), "");
    };
    const std::string first = run();
    EXPECT_NE(first.find("\"distance\""), std::string::npos) << first;
    EXPECT_EQ(first, run());
}

TEST_F(HeadlessAutoplayTest, AnUnknownSkinIsRefusedWithTheKnownOnes) {
    const RunResult r =
        Wildkin({"--headless", "--seconds", "1", "--skin", "Atlantis", "--data-dir", data.Path().string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Atlantis"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Skyreach"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(HeadlessAutoplayTest, WithoutTheAutopilotTheMenuWaitsAndNobodySpawns) {
    const RunResult r = Wildkin({"--headless", "--seconds", "6", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Text(r.out, "scene"), "GamePlayScene") << r.out;
    EXPECT_EQ(Text(r.out, "playerState"), "none") << r.out;
    EXPECT_EQ(Text(r.out, "session"), "kGameStatePaused") << r.out;
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Past its first minute the autopilot eats and walks up to a family member that joins;
// the report carries the family's tallies and how the animal fared. (On seed 3 the
// world's new task markers and helpers lead it to the lava first, and its first member
// joins only after 340 s; seed 1 meets one at about 95 s, as most seeds and skins do.)
TEST_F(HeadlessAutoplayTest, ALongerAutoplayEatsAndMeetsTheFamily) {
    const RunResult r = Wildkin({"--headless", "--autoplay", "--seconds", "180", "--seed", "1", "--skin", "Mossgrove",
                                 "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"family\":{"), std::string::npos) << r.out;
    EXPECT_GE(Number(r.out, "hungerRefills"), 1.0) << r.out;
    EXPECT_GE(Number(r.out, "meetings"), 1.0) << r.out;
    EXPECT_GE(Number(r.out, "membersJoined"), 1.0) << r.out;
    EXPECT_GT(Number(r.out, "firstJoinAt"), 0.0) << r.out;
    EXPECT_GE(Number(r.out, "familyCalls"), 0.0) << r.out;
    EXPECT_EQ(Text(r.out, "session"), "kGameStateStarted") << r.out;
    ASSERT_NE(r.out.find("\"life\":{"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"cause\":\"hunger\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// --die-at ends the run the way a lost fight does: the same session without it lives on,
// with it the animal dies once at the chosen time (after the opening, when it can be hurt),
// the session ends with the game-over panel and the autopilot takes its retry.
TEST_F(HeadlessAutoplayTest, DieAtKillsTheAnimalThroughItsHealthAndShowsTheGameOverPanel) {
    const RunResult alive = Wildkin({"--headless", "--autoplay", "--seconds", "20", "--seed", "2", "--skin",
                                     "Stonewake", "--data-dir", data.Path().string()});
    ASSERT_EQ(alive.code, 0) << alive.err;
    EXPECT_EQ(Number(alive.out, "deaths"), -1.0) << "no death without --die-at: " << alive.out;

    test::TempDir other;
    const RunResult dead = Wildkin({"--headless", "--autoplay", "--seconds", "20", "--seed", "2", "--skin", "Stonewake",
                                    "--die-at", "12", "--data-dir", other.Path().string()});
    ASSERT_EQ(dead.code, 0) << dead.err;
    EXPECT_EQ(Number(dead.out, "deaths"), 1.0) << dead.out;
    EXPECT_EQ(Number(dead.out, "retry"), 1.0) << "the game-over panel's retry was there to press: " << dead.out;
    EXPECT_NE(dead.err.find("--die-at: a bite of"), std::string::npos) << dead.err;
}

}  // namespace
}  // namespace wk
