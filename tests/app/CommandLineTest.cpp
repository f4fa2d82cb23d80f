// The game's command line, run as the real executable: every bad value is refused with the
// usage and exit code 2 before anything touches the disk, whatever mode it would start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

// Each test starts the built executable as a child process and judges it by exit code, standard
// output and standard error. Between them the tests pin three codes: 0 for a run or for help, 2
// for a refused command line, 1 for output that could not be written. Tables of argument lists are
// run in a loop with mostly non-fatal checks, so one bad case does not hide the next. Checks on
// the disk come after the runs they judge.
class CommandLineTest : public ::testing::Test {
protected:
    // Adds no arguments of its own, so a test that cares where the save goes must pass --data-dir
    // itself.
    test::ProcessResult Run(const std::vector<std::string>& args) {
        return test::RunProcess(WK_WILDKIN_EXE, args, scratch.Path());
    }

    // GoogleTest builds a new fixture for every test, so these folders are shared by the cases
    // inside one test but not between tests.
    test::TempDir data;
    test::TempDir scratch;
};

TEST_F(CommandLineTest, BadValuesAreRefusedWithUsageAndExitTwo) {
    // Some cases differ only in spelling: 1e3 is just 1000, yet the exponent form is refused, as
    // are "1." and ".5". Others sit just past a range: 864001 seconds is ten days plus one, and
    // 18446744073709551616 is 2^64, one more than 64 unsigned bits hold. An empty value and a
    // value left out are separate cases.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--seconds", "inf"},
        {"--headless", "--seconds", "nan"},
        {"--headless", "--seconds", "1e300"},
        {"--headless", "--seconds", "1e12"},
        {"--headless", "--seconds", "1e3"},
        {"--headless", "--seconds", "864001"},
        {"--headless", "--seconds", "0"},
        {"--headless", "--seconds", "-5"},
        {"--headless", "--seconds", "+-5"},
        {"--headless", "--seconds", "5s"},
        {"--headless", "--seconds", " 5"},
        {"--headless", "--seconds", "0x10"},
        {"--headless", "--seconds", "1."},
        {"--headless", "--seconds", ".5"},
        {"--headless", "--seconds", ""},
        {"--headless", "--seconds"},
        {"--headless", "--seed", "-1"},
        {"--headless", "--seed", "+-5"},
        {"--headless", "--seed", "18446744073709551616"},
        {"--headless", "--seed", "1.5"},
        {"--headless", "--seed", "seven"},
        {"--headless", "--seed", ""},
        {"--quality", "3"},
        {"--quality", "-1"},
        {"--quality", "1.0"},
        {"--quality", "++1"},
        {"--quality", "high"},
        {"--bench-frames", "0"},
        {"--bench-frames", "-3"},
        {"--bench-frames", "1e6"},
        {"--bench-frames", "1000001"},
        {"--bench-frames", "99999999999"},
        {"--headless", "--die-at", "0"},
        {"--headless", "--die-at", "-3"},
        {"--headless", "--die-at", "soon"},
        {"--headless", "--die-at"},
        {"--headless", "--frobnicate"},
        {"--headless", "--data-dir"},
        {"--headless", "--data-dir="},
        {"--headless", "--arena", "0"},
        {"--headless", "--arena", "13"},
        {"--headless", "--arena", "-1"},
        {"--headless", "--arena", "one"},
        {"--headless", "--click", "OfflineButton@inf"},
        {"--headless", "--click", "OfflineButton@nan"},
        {"--headless", "--click", "OfflineButton@-1"},
        {"--headless", "--click", "OfflineButton@1e3"},
        {"--headless", "--click", "OfflineButton@864001"},
        {"--headless", "--click", "OfflineButton@"},
        {"--headless", "--click", "OfflineButton"},
        {"--headless", "--click", "@5"},
        {"--headless", "--click", "key:@5"},
        {"--headless", "--click", ""},
        {"--headless", "--click"},
    };
    for (const auto& args : cases) {
        // The usable folder comes first, so a program that opened it before reaching the bad
        // option would leave it behind for the check after the loop.
        std::vector<std::string> full = {"--data-dir", (data / "never-created").string()};
        full.insert(full.end(), args.begin(), args.end());
        const test::ProcessResult result = Run(full);
        std::string shown;
        // Brackets keep empty and space-led arguments visible in a failure message: " 5" shows as
        // [ 5] and "" as [].
        for (const auto& a : args) shown += "[" + a + "] ";
        EXPECT_EQ(result.code, 2) << shown << result.err;
        EXPECT_NE(result.err.find("usage: wildkin"), std::string::npos) << shown << result.err;
        EXPECT_EQ(result.out, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "never-created")) << "a refused command line must not touch the disk";
}

// Strict is not fussy: a fraction of a second, a signed seed and the edges of each range run.
TEST_F(CommandLineTest, GoodValuesAtTheEdgesRun) {
    // The seed is 2^64 - 1, the largest 64-bit unsigned value, with a plus sign; the same number
    // plus one is among the refused cases.
    const test::ProcessResult result =
        Run({"--data-dir", data.Path().string(), "--headless", "--seconds", "0.25", "--seed", "+18446744073709551615"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find('{'), std::string::npos) << "the headless report: " << result.out;
}

// Asked-for help is an answer, not an error: the usage on standard output, exit 0, and
// nothing opened or created.
TEST_F(CommandLineTest, HelpPrintsTheUsageToStandardOutputAndExitsZero) {
    const std::string never = (data / "never-created").string();
    // Help must win after other options and after the prefs subcommand too. Only the three cases
    // that name the folder bear on the disk check below.
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {"-h"},
        {"--data-dir", never, "--headless", "--help"},
        {"--data-dir", never, "--headless", "--seconds", "5", "-h"},
        {"prefs", "--help"},
        {"prefs", "--data-dir", never, "-h"},
    };
    for (const auto& args : cases) {
        const test::ProcessResult result = Run(args);
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "] ";
        EXPECT_EQ(result.code, 0) << shown << result.err;
        EXPECT_NE(result.out.find("usage: wildkin"), std::string::npos) << shown << result.out;
        EXPECT_EQ(result.err, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "never-created")) << "help must not touch the disk";
}

// "--data-dir=DIR" is the same folder as "--data-dir DIR", for the game as for the prefs tool.
TEST_F(CommandLineTest, DataDirTakesTheEqualsForm) {
    // The test does not create this subfolder, so finding prefs.db in it shows that the game made
    // the folder itself.
    const std::filesystem::path folder = data / "save";
    const test::ProcessResult game = Run({"--data-dir=" + folder.string(), "--headless", "--seconds", "0.05"});
    ASSERT_EQ(game.code, 0) << game.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db")) << "the game's save is in the folder given";

    // Writing through one spelling and reading through the other gives "v" back only if both reach
    // the same store.
    ASSERT_EQ(Run({"prefs", "--data-dir=" + folder.string(), "set-string", "k", "v"}).code, 0);
    EXPECT_EQ(Run({"prefs", "--data-dir", folder.string(), "get-string", "k"}).out, "v\n");
}

// Output that cannot be written (a full disk) is a failure with one line saying so,
// never a silent success with the report lost.
TEST_F(CommandLineTest, OutputThatCannotBeWrittenFailsWithOneMessage) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const std::string folder = data.Path().string();
    // Stored through the normal run first, so that get-string below has a value to print and its
    // failure comes from the output alone.
    ASSERT_EQ(Run({"prefs", "--data-dir", folder, "set-string", "k", "v"}).code, 0);
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", folder, "--headless", "--seconds", "0.05"},
        {"--help"},
        {"prefs", "--help"},
        {"prefs", "--data-dir", folder, "dump"},
        {"prefs", "--data-dir", folder, "get-string", "k"},
    };
    for (const auto& args : cases) {
        const test::ProcessResult result =
            test::RunProcessWithOutputTo(WK_WILDKIN_EXE, args, scratch.Path(), "/dev/full");
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "] ";
        EXPECT_EQ(result.code, 1) << shown << result.err;
        const std::size_t first = result.err.find("could not write");
        // Must be fatal: if nothing was found, first + 1 would wrap to 0 and the next search would
        // pass without any message having been printed.
        ASSERT_NE(first, std::string::npos) << shown << result.err;
        EXPECT_EQ(result.err.find("could not write", first + 1), std::string::npos) << "one message: " << result.err;
    }
}

}  // namespace
}  // namespace wk
