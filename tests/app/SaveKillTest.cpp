// The save against kills, from outside: the prefs tool and the headless game run as child
// processes and are killed at random moments (seeded) and at each named step of opening,
// backing up and repairing the store (the step hook stops the child there). Every write the
// tool reported done must be found afterwards, and the store must open every time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStepHook.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 20261224;
constexpr int kRounds = 72;

const char* const kOpenSteps[] = {"open", "backup", "checkpoint"};
const char* const kRepairSteps[] = {"repair-copied", "repair-moved-aside", "repair-restored"};

// A running wildkin child with its output thrown away.
class Child {
public:
    Child(const std::vector<std::string>& args, const char* stopAt) {
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            if (stopAt) setenv("WK_PREFS_STOP_AT", stopAt, 1);
            std::vector<char*> argv{const_cast<char*>(WK_WILDKIN_EXE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(WK_WILDKIN_EXE, argv.data());
            _exit(127);
        }
    }

    // Waits until the child stops itself at its step (true) or ends (false).
    bool WaitForStop() {
        int status = 0;
        if (waitpid(pid_, &status, WUNTRACED) != pid_) return false;
        if (WIFSTOPPED(status)) return true;
        Record(status);
        return false;
    }

    // Kills the child after `delay` unless it ends first; true when it ended on its own
    // with exit code 0 (its write was acknowledged).
    bool KillAfter(std::chrono::microseconds delay) {
        const auto deadline = std::chrono::steady_clock::now() + delay;
        while (!done_ && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                Record(status);
                break;
            }
            const timespec pause{0, 200000};
            nanosleep(&pause, nullptr);
        }
        return Kill();
    }

    bool Kill() {
        if (!done_) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            Record(status);
        }
        return exitedCleanly_;
    }

    bool Killed() const { return killed_; }

private:
    void Record(int status) {
        done_ = true;
        exitedCleanly_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        killed_ = WIFSIGNALED(status);
    }

    pid_t pid_ = -1;
    bool done_ = false;
    bool exitedCleanly_ = false;
    bool killed_ = false;
};

class SaveKillTest : public ::testing::Test {
protected:
    std::vector<std::string> Tool(std::vector<std::string> args) {
        args.insert(args.begin(), {"prefs", "--data-dir", data.Path().string()});
        return args;
    }
    std::vector<std::string> Game() {
        return {"--data-dir", data.Path().string(), "--headless", "--autoplay", "--seconds", "30"};
    }

    // Every acknowledged write is there, and the store opens.
    void ExpectEverythingAcknowledged(int round) {
        const test::ProcessResult dump = test::RunProcess(WK_WILDKIN_EXE, Tool({"dump"}), scratch.Path());
        ASSERT_EQ(dump.code, 0) << "round " << round << ": " << dump.err;
        std::map<std::string, std::string> found;
        std::istringstream lines(dump.out);
        for (std::string line; std::getline(lines, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) found[line.substr(0, tab)] = line.substr(tab + 1);
        }
        for (const auto& [key, value] : acknowledged) {
            const auto it = found.find(key);
            ASSERT_NE(it, found.end()) << "round " << round << ": lost the acknowledged write " << key;
            EXPECT_EQ(it->second, value) << "round " << round << ": " << key;
        }
    }

    test::TempDir data;
    test::TempDir scratch;
    std::map<std::string, std::string> acknowledged;  // key -> text the tool stored
};

TEST_F(SaveKillTest, KillsAtRandomMomentsAndAtEveryStepLoseNoAcknowledgedWrite) {
    if (!PreferenceStepHook::kCompiledIn) GTEST_SKIP() << "a Release build has no step hook to stop at";
    std::mt19937 random(kSeed);
    auto pick = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    int kills = 0;
    int stepKills = 0;
    int repairKills = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string key = "kill" + std::to_string(round);
        const std::string value = std::to_string(round * 37);
        switch (pick(5)) {
            case 0: {  // the tool writing, killed at a random moment
                Child child(Tool({"set-string", key, value}), nullptr);
                if (child.KillAfter(std::chrono::microseconds(pick(150000)))) acknowledged[key] = value;
                kills += child.Killed();
                break;
            }
            case 1: {  // the tool stopped at a step of its open
                Child child(Tool({"set-string", key, value}), kOpenSteps[pick(3)]);
                if (child.WaitForStop()) {
                    child.Kill();
                    ++kills;
                    ++stepKills;
                } else {
                    ADD_FAILURE() << "round " << round << ": the tool never reached its step";
                }
                break;
            }
            case 2: {  // the game playing, killed at a random moment
                Child child(Game(), nullptr);
                child.KillAfter(std::chrono::microseconds(pick(1500000)));
                kills += child.Killed();
                break;
            }
            case 3: {  // the game stopped at a step of its open
                Child child(Game(), kOpenSteps[pick(3)]);
                if (child.WaitForStop()) {
                    child.Kill();
                    ++kills;
                    ++stepKills;
                } else {
                    ADD_FAILURE() << "round " << round << ": the game never reached its step";
                }
                break;
            }
            case 4: {  // damage, then the repair killed at one of its steps
                // A clean open first backs up everything acknowledged so far; only what
                // the backup holds can come back from damage.
                ASSERT_EQ(test::RunProcess(WK_WILDKIN_EXE, Tool({"get-string", "x"}), scratch.Path()).code, 0);
                std::FILE* f = std::fopen((data / "prefs.db").c_str(), "r+b");
                ASSERT_NE(f, nullptr);
                std::fputs("this is no longer a database", f);
                std::fclose(f);
                const bool useGame = pick(2) == 0;
                Child child(useGame ? Game() : Tool({"get-string", "x"}), kRepairSteps[pick(3)]);
                if (child.WaitForStop()) {
                    child.Kill();
                    ++kills;
                    ++stepKills;
                    ++repairKills;
                } else {
                    ADD_FAILURE() << "round " << round << ": the repair never reached its step";
                }
                break;
            }
        }
        // A plain write after each round: the store opens, and this one must last too.
        const test::ProcessResult write =
            test::RunProcess(WK_WILDKIN_EXE, Tool({"set-string", key + "-after", value}), scratch.Path());
        ASSERT_EQ(write.code, 0) << "round " << round << ": " << write.err;
        acknowledged[key + "-after"] = value;
        if (round % 8 == 7) ExpectEverythingAcknowledged(round);
    }
    ExpectEverythingAcknowledged(kRounds);
    std::printf("[ kills    ] %d kills (%d at a named step, %d during repair), %zu acknowledged writes checked\n",
                kills, stepKills, repairKills, acknowledged.size());
    EXPECT_GE(kills, 36);
    EXPECT_GE(repairKills, 5);
}

}  // namespace
}  // namespace wk
