// The prefs tool, run as the real executable: what it prints and its exit codes are what
// maintainers and scripts rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

using Result = test::ProcessResult;

// Drives the prefs tool through separate processes, so a value read back must have passed through
// the store on disk. Run adds the prefs command, and RunHere also points the tool at the fixture's
// data folder, which lets consecutive calls in one test see each other's entries. The tests pin
// the dump format, the round trip of each value kind, and the exit codes: 0 for success, 1 for a
// folder that cannot be made, 2 for bad arguments.
class PrefsToolTest : public ::testing::Test {
protected:
    // Runs `wildkin prefs <args>`; environment entries are set in the child only.
    Result Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment = {}) {
        std::vector<std::string> full{"prefs"};
        full.insert(full.end(), args.begin(), args.end());
        return test::RunProcess(WK_WILDKIN_EXE, full, scratch.Path(), environment);
    }

    // Runs against the test's own data folder.
    Result RunHere(std::vector<std::string> args) {
        // The option goes before the command, and so also before any stored text that looks like
        // an option.
        args.insert(args.begin(), {"--data-dir", data.Path().string()});
        return Run(args);
    }

    // GoogleTest builds a new fixture for each test, so entries set in one test do not reach the
    // next.
    test::TempDir data;
    test::TempDir scratch;
};

TEST_F(PrefsToolTest, SetIntStoresTheEncodedEntryThatDumpShows) {
    const Result set = RunHere({"set-int", "abc", "5"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "");
    const Result dump = RunHere({"dump"});
    ASSERT_EQ(dump.code, 0) << dump.err;
    // The full text is compared, so this pins the number in front of the key and the form of the
    // value. A change of encoding fails here even if get-int still reads its own entries.
    EXPECT_EQ(dump.out, "1099313834abc\t5$5\n");
    EXPECT_EQ(RunHere({"get-int", "abc"}).out, "5\n");
}

TEST_F(PrefsToolTest, EachKindOfValueRoundTripsThroughTheTool) {
    struct Case {
        std::vector<std::string> set;
        std::vector<std::string> get;
        std::string printed;
    };
    // The numbers sit at the edges: 2147483647 is the largest 32-bit int, given with a plus sign
    // that is not printed back, 4294967296 is 2^32 and needs more than 32 bits, and the negative
    // long is -2^63. The strings check that UTF-8 bytes, spaces, quotes and a value spelled like
    // an option come back unchanged.
    const Case cases[] = {
        {{"set-int", "neg", "-3"}, {"get-int", "neg"}, "-3\n"},
        {{"set-int", "max", "+2147483647"}, {"get-int", "max"}, "2147483647\n"},
        {{"set-long", "big", "4294967296"}, {"get-long", "big"}, "4294967296\n"},
        {{"set-long", "min", "-9223372036854775808"}, {"get-long", "min"}, "-9223372036854775808\n"},
        {{"set-string", "NKJDkasdoasidqwowioi", "\xe5\xb0\x8f\xe7\x8b\xbc"},
         {"get-string", "NKJDkasdoasidqwowioi"},
         "\xe5\xb0\x8f\xe7\x8b\xbc\n"},
        {{"set-string", "odd key; '--", "--data-dir"}, {"get-string", "odd key; '--"}, "--data-dir\n"},
    };
    for (const Case& c : cases) {
        // The cases share one store, so each needs a key of its own.
        const Result set = RunHere(c.set);
        EXPECT_EQ(set.code, 0) << c.set[0] << ": " << set.err;
        const Result get = RunHere(c.get);
        EXPECT_EQ(get.code, 0) << get.err;
        EXPECT_EQ(get.out, c.printed) << c.get[0] << " " << c.get[1];
    }
    // Plain strings are not encoded integers.
    EXPECT_EQ(RunHere({"get-int", "NKJDkasdoasidqwowioi"}).out, "0\n");
    // A key that was never set reads as an empty line.
    EXPECT_EQ(RunHere({"get-string", "never"}).out, "\n");
    const std::string dump = RunHere({"dump"}).out;
    // The search starts at the key's own name, so any text in front of it on the dump line is not
    // checked here.
    EXPECT_NE(dump.find("big\t1$4294967296\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("NKJDkasdoasidqwowioi\t\xe5\xb0\x8f\xe7\x8b\xbc\n"), std::string::npos) << dump;
}

TEST_F(PrefsToolTest, DumpIsSortedAndKeepsEveryEntryOnOneLine) {
    RunHere({"set-string", "b", "two"});
    RunHere({"set-string", "a", "line\nbreak\tand \\ slash"});
    RunHere({"set-int", "abc", "5"});
    // Sorting goes by the stored key: 1099313834abc comes first because '1' sorts before 'a',
    // while the typed names would give a, abc, b. Line breaks, tabs and backslashes inside a value
    // are escaped, which leaves a real tab to part key from value and a real line break to end an
    // entry.
    EXPECT_EQ(RunHere({"dump"}).out, "1099313834abc\t5$5\na\tline\\nbreak\\tand \\\\ slash\nb\ttwo\n");
}

TEST_F(PrefsToolTest, ResetEmptiesTheStore) {
    RunHere({"set-int", "abc", "5"});
    RunHere({"set-string", "x", "y"});
    // The store holds both an encoded integer and a plain string, so reset has to clear both
    // kinds.
    const Result reset = RunHere({"reset"});
    EXPECT_EQ(reset.code, 0) << reset.err;
    EXPECT_EQ(RunHere({"dump"}).out, "");
}

TEST_F(PrefsToolTest, BadArgumentsPrintUsageAndExitWithTwo) {
    // The range cases lie one step outside each type: 2147483648 and -2147483649 for set-int,
    // 9223372036854775808 and -9223372036854775809 for set-long. 18446744073709551616 is 2^64,
    // which would wrap to 0 in 64-bit arithmetic.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump", "extra"},
        {"get-int"},
        {"get-int", "a", "b"},
        {"set-int", "abc"},
        {"set-int", "abc", "five"},
        {"set-int", "abc", "2147483648"},
        {"set-int", "abc", "1.5"},
        {"set-int", "abc", "5x"},
        {"set-int", "abc", ""},
        {"set-int", "abc", "++5"},
        {"set-int", "abc", "+-5"},
        {"set-int", "abc", "-+5"},
        {"set-int", "abc", "--5"},
        {"set-int", "abc", "-"},
        {"set-int", "abc", " 5"},
        {"set-int", "abc", "5 "},
        {"set-int", "abc", "0x10"},
        {"set-int", "abc", "1e3"},
        {"set-int", "abc", "-2147483649"},
        {"set-long", "abc", "+-5"},
        {"set-long", "abc", "-9223372036854775809"},
        {"set-long", "abc", "18446744073709551616"},
        {"set-long", "abc", "9223372036854775808"},
        {"set-string", "only-key"},
        {"reset", "now"},
        {"--data-dir"},
        {"--verbose", "dump"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> withFolder = args;
        // The case that is itself a bare --data-dir runs as it stands. The empty check must come
        // first, because args[0] does not exist for the case without arguments; that one becomes a
        // folder with no command.
        if (args.empty() || args[0] != "--data-dir") {
            withFolder.insert(withFolder.begin(), {"--data-dir", (data / "never-created").string()});
        }
        const Result result = Run(withFolder);
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "] ";
        EXPECT_EQ(result.code, 2) << shown << result.err;
        EXPECT_NE(result.err.find("usage: wildkin prefs"), std::string::npos) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "never-created")) << "bad arguments must not touch the disk";
}

TEST_F(PrefsToolTest, AFolderThatCannotBeCreatedIsAClearError) {
    // A regular file stands where a parent folder is needed, so creating the folder below it fails
    // whatever rights the user running the test has.
    std::FILE* f = std::fopen((data / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string folder = (data / "file" / "sub").string();
    const Result result = Run({"--data-dir", folder, "dump"});
    // Exit code 1 with the folder's name in the message keeps a failure at run time apart from the
    // 2 given for bad arguments.
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find(folder), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("usage"), std::string::npos) << "not a usage problem: " << result.err;
}

TEST_F(PrefsToolTest, WithoutDataDirTheXdgDataHomeIsUsed) {
    const Result set = Run({"set-int", "abc", "5"}, {{"XDG_DATA_HOME", data.Path().string()}});
    ASSERT_EQ(set.code, 0) << set.err;
    // Under XDG_DATA_HOME the tool adds its own wildkin folder, whereas --data-dir names the final
    // folder. The read below therefore passes data/wildkin to reach the same prefs.db.
    EXPECT_TRUE(std::filesystem::exists(data / "wildkin" / "prefs.db"));
    EXPECT_EQ(Run({"--data-dir", (data / "wildkin").string(), "get-int", "abc"}).out, "5\n");
}

}  // namespace
}  // namespace wk
