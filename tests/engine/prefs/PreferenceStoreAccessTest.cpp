// What is not damage: another instance holding the save, something other than a file at one
// of its paths, a file or folder the game may not write, a disk error, a busy or full disk.
// Each is a startup error that says what and where; nothing is moved aside or restored, and
// once the cause is gone the store opens with every write it had.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/StoreFileAccess.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/StoreDamage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;
using Problem = PreferenceStore::OpenProblem;

class PreferenceStoreAccessTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "prefs.db"; }

    // The open fails with kind, naming mentions; nothing in the folder changed.
    void ExpectRefused(Problem kind, const std::string& mentions) {
        const auto before = test::FolderContents(dir.Path());
        std::string error;
        Problem problem = Problem::None;
        LogCapture log;
        EXPECT_EQ(PreferenceStore::Open(File(), &error, &problem), nullptr);
        EXPECT_EQ(problem, kind) << error;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
        EXPECT_EQ(log.CountContaining("damaged"), 0u) << log.Text();
        auto after = test::FolderContents(dir.Path());
        std::erase_if(after, [](const auto& entry) { return entry.first == "prefs.lock"; });
        auto expected = before;
        std::erase_if(expected, [](const auto& entry) { return entry.first == "prefs.lock"; });
        EXPECT_EQ(after, expected) << "nothing is moved, restored or changed: " << error;
    }

    // With the cause gone, the store opens quietly with the session's last write.
    void ExpectEverythingBack(int lateWrites = 0) {
        LogCapture log;
        auto store = test::OpenStoreAt(File());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("points"), 9999);
        EXPECT_EQ(store->Entries().size(), 301u + lateWrites);
        EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
        EXPECT_TRUE(test::KeptAside(dir.Path()).empty());
    }

    TempDir dir;
};

// ---- One instance at a time ----

TEST_F(PreferenceStoreAccessTest, ASecondOpenerIsToldTheGameIsAlreadyRunning) {
    auto first = test::OpenStoreAt(File());
    ASSERT_NE(first, nullptr);
    first->SetInt("points", 500);
    std::string error;
    Problem problem = Problem::None;
    EXPECT_EQ(PreferenceStore::Open(File(), &error, &problem), nullptr);
    EXPECT_EQ(problem, Problem::AlreadyRunning);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    // The first one goes on; once it is gone the store opens again.
    first->SetInt("points", 600);
    EXPECT_TRUE(first->Flush());
    first.reset();
    auto second = test::OpenStoreAt(File());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInt("points"), 600);
}

TEST_F(PreferenceStoreAccessTest, TheGameSaysItIsAlreadyRunningAndExits) {
    auto held = test::OpenStoreAt(File());
    ASSERT_NE(held, nullptr);
    const test::ProcessResult run = test::RunProcess(
        WK_WILDKIN_EXE, {"--data-dir", dir.Path().string(), "--headless", "--autoplay", "--seconds", "1"}, dir.Path());
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("already running"), std::string::npos) << run.err;
}

// ---- Something other than a file at one of the store's paths ----

TEST_F(PreferenceStoreAccessTest, AFolderOrFifoAtAnyPathOfTheStoreIsAStartupErrorThatNamesIt) {
    test::PlaySave(File());
    const std::string file = test::ReadBytes(File());
    const std::string backup = test::ReadBytes(PreferenceStore::BackupFileFor(File()));
    int cases = 0;
    for (const auto& storePath : StoreFileAccess::PathsFor(File())) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(storePath.path.filename().string() + (fifo ? " as a FIFO" : " as a folder"));
            fs::remove(storePath.path);
            if (fifo) {
                ASSERT_EQ(mkfifo(storePath.path.c_str(), 0644), 0);
            } else {
                fs::create_directory(storePath.path);
            }
            ExpectRefused(Problem::NotAFile, storePath.path.string());
            fs::remove(storePath.path);
            test::WriteBytes(File(), file);
            test::WriteBytes(PreferenceStore::BackupFileFor(File()), backup);
            ++cases;
        }
    }
    ExpectEverythingBack();
    EXPECT_GE(cases, 30);
}

#ifdef WK_STORE_TEST_HOOKS

// ---- Permissions (tests run as root, so the access check is injected) ----

struct Denial {
    const char* name;
    const char* suffix;  // of the path denied, after prefs.db ("" the file, "/" the folder)
    int deniedMode;      // the permission bit refused
    int cause;           // errno
    const char* mentions;
};

const Denial kDenials[] = {
    {"read-only file", "", W_OK, EACCES, "may not write the preference file"},
    {"unreadable file", "", R_OK, EACCES, "may not write the preference file"},
    {"read-only log", "-wal", W_OK, EACCES, "the preference log"},
    {"unopenable log index", "-shm", R_OK, EACCES, "the preference log index"},
    {"unreadable backup", ".bak", R_OK, EACCES, "the preference backup"},
    {"read-only folder", "/", W_OK, EACCES, "may not write the data folder"},
    {"read-only disk", "/", W_OK, EROFS, "read-only"},
};

class PreferenceStoreDenialTest : public PreferenceStoreAccessTest, public ::testing::WithParamInterface<Denial> {
protected:
    ~PreferenceStoreDenialTest() override { StoreFileAccess::SetAccessCheckForTesting({}); }
};

TEST_P(PreferenceStoreDenialTest, IsAStartupErrorThatSaysWhatAndWhere) {
    const Denial& d = GetParam();
    test::PlaySave(File());
    // A killed session: its log and index hold three acknowledged writes.
    ASSERT_TRUE(test::LeaveALog(File(), 3));
    const fs::path denied = std::string(d.suffix) == "/" ? dir.Path() : test::WithSuffix(File(), d.suffix);
    ASSERT_TRUE(fs::exists(denied)) << denied;
    StoreFileAccess::SetAccessCheckForTesting(
        [&](const fs::path& path, int mode) { return path == denied && (mode & d.deniedMode) ? d.cause : 0; });
    ExpectRefused(Problem::NotPermitted, d.mentions);
    ExpectRefused(Problem::NotPermitted, denied.string());
    StoreFileAccess::SetAccessCheckForTesting({});
    ExpectEverythingBack(3);
}

INSTANTIATE_TEST_SUITE_P(Table, PreferenceStoreDenialTest, ::testing::ValuesIn(kDenials),
                         [](const auto& info) { return test::TestName(info.param.name); });

// ---- Disk errors, a busy or full store ----

struct Fault {
    const char* name;
    const char* suffix;  // of the file whose open fails
    int code;
    const char* mentions;
};

const Fault kFaults[] = {
    {"disk error on the file", "", SQLITE_IOERR, "disk I/O error"},
    {"busy file", "", SQLITE_BUSY, "locked"},
    {"full disk on the file", "", SQLITE_FULL, "full"},
    {"file cannot be opened", "", SQLITE_CANTOPEN, "unable to open"},
    {"disk error on the backup", ".bak", SQLITE_IOERR, "disk I/O error"},
    {"busy backup", ".bak", SQLITE_BUSY, "locked"},
};

class PreferenceStoreFaultTest : public PreferenceStoreAccessTest, public ::testing::WithParamInterface<Fault> {
protected:
    ~PreferenceStoreFaultTest() override { SqliteDatabase::SetOpenFaultForTesting({}); }
};

TEST_P(PreferenceStoreFaultTest, IsNotDamageAndMovesNothing) {
    const Fault& f = GetParam();
    test::PlaySave(File());
    const fs::path failing = test::WithSuffix(File(), f.suffix);
    SqliteDatabase::SetOpenFaultForTesting([&](const fs::path& path) { return path == failing ? f.code : 0; });
    ExpectRefused(Problem::Unusable, f.mentions);
    SqliteDatabase::SetOpenFaultForTesting({});
    ExpectEverythingBack();
}

INSTANTIATE_TEST_SUITE_P(Table, PreferenceStoreFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return test::TestName(info.param.name); });

#endif  // WK_STORE_TEST_HOOKS

// The real thing, where the machine allows it: the game running as another user than
// the one owning the save.
TEST_F(PreferenceStoreAccessTest, AnotherUsersSaveIsAStartupError) {
    test::PlaySave(File());
    if (geteuid() != 0) {
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        ExpectRefused(Problem::NotPermitted, "may not write");
        fs::permissions(dir.Path(), fs::perms::owner_all);
        ExpectEverythingBack();
        return;
    }
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const auto before = test::FolderContents(dir.Path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetSink([](LogLevel, std::string_view) {});
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        std::string error;
        Problem problem = Problem::None;
        auto store = PreferenceStore::Open(File(), &error, &problem);
        _exit(!store && problem == Problem::NotPermitted && error.find("owner uid 0") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's open was not refused as a permission problem";
    EXPECT_EQ(test::FolderContents(dir.Path()), before);
    ExpectEverythingBack();
}

// ---- A full disk while playing ----

// The file may not grow (a file size limit, as on a full disk): every write fails, and the
// log says so once, not once per write.
TEST_F(PreferenceStoreAccessTest, AFullDiskIsOneLinePerKindOfFailure) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture log;
        auto store = test::OpenStoreAt(File());
        if (!store) _exit(100);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 2000; ++i) store->SetString("bulk" + std::to_string(i), std::string(500, 'b'));
        const bool failed = !store->Flush();
        const size_t errors = log.CountAtLeast(LogLevel::Error);
        _exit(!failed ? 101 : static_cast<int>(std::min<size_t>(errors, 99)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const int errors = WEXITSTATUS(status);
    ASSERT_NE(errors, 100) << "the store did not open";
    ASSERT_NE(errors, 101) << "no write failed: the size limit did not bite";
    EXPECT_GE(errors, 1);
    EXPECT_LE(errors, 2) << "one line per kind of failure";
}

}  // namespace
}  // namespace wk
