// A killed writer leaves its newest values in the write-ahead log beside a sound store.
// SQLite keeps the log's frames up to the first one that fails its checksum and drops the
// rest without a word; here every damage to a left-over log must be said in one line,
// with a copy of the damaged log kept aside, and the store must go on working.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/StoreDamage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

constexpr size_t kLogHeader = 32;
constexpr size_t kFrame = 24 + 4096;
constexpr int kLateWrites = 20;

size_t Frames(const std::string& log) { return (log.size() - kLogHeader) / kFrame; }
size_t FrameAt(size_t frame) { return kLogHeader + frame * kFrame; }

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

// Every write is one frame: the cut cases below count on it.
std::string CutAtFrame(const std::string& log, size_t frame) { return test::CutTo(log, FrameAt(frame)); }

// The damaged log; nullopt: the log is removed.
using Damaged = std::optional<std::string>;

struct LogDamage {
    const char* name;
    Damaged (*apply)(const std::string& log);
};

const LogDamage kLogDamages[] = {
    {"page of a middle frame",
     [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(Frames(log) / 2) + 24 + 700); }},
    {"salt of a middle frame",
     [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(Frames(log) / 2) + 9); }},
    {"checksum of a middle frame",
     [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(Frames(log) / 2) + 19); }},
    {"zeroed middle frame",
     [](const std::string& log) -> Damaged {
         std::string bytes = log;
         for (size_t i = 0; i < kFrame; ++i) bytes[FrameAt(Frames(log) / 2) + i] = '\0';
         return bytes;
     }},
    {"page of the first frame", [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(0) + 24 + 3000); }},
    {"page of the last frame",
     [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(Frames(log) - 1) + 24 + 100); }},
    {"commit mark of the last frame",
     [](const std::string& log) -> Damaged { return Flipped(log, FrameAt(Frames(log) - 1) + 7); }},
    {"log header magic", [](const std::string& log) -> Damaged { return Flipped(log, 1); }},
    {"log header salt", [](const std::string& log) -> Damaged { return Flipped(log, 17); }},
    {"log header page size", [](const std::string& log) -> Damaged { return Flipped(log, 10); }},
    // Cut short: what SQLite reads back looks whole, but the index of the last session
    // says more was committed.
    {"cut to 0 bytes", [](const std::string&) -> Damaged { return std::string(); }},
    {"cut to the header", [](const std::string& log) -> Damaged { return test::CutTo(log, kLogHeader); }},
    {"cut inside the header", [](const std::string& log) -> Damaged { return test::CutTo(log, 20); }},
    {"cut mid-frame",
     [](const std::string& log) -> Damaged { return test::CutTo(log, FrameAt(Frames(log) / 2) + 1000); }},
    {"cut at a middle frame boundary",
     [](const std::string& log) -> Damaged { return CutAtFrame(log, Frames(log) / 2); }},
    {"cut after the first frame", [](const std::string& log) -> Damaged { return CutAtFrame(log, 1); }},
    {"one byte short", [](const std::string& log) -> Damaged { return test::CutTo(log, log.size() - 1); }},
    {"removed", [](const std::string&) -> Damaged { return Damaged(); }},
};

struct LogCase {
    LogDamage damage;
    bool withBackup;
};

class WriteAheadLogDamageTest : public ::testing::TestWithParam<LogCase> {
protected:
    fs::path File() const { return dir / "prefs.db"; }
    fs::path LogFile() const { return dir / "prefs.db-wal"; }

    std::unique_ptr<PreferenceStore> OpenStore() { return test::OpenStoreAt(File()); }

    // A played save, then a writer killed after kLateWrites acknowledged writes that only
    // its log holds.
    void LeaveALog() {
        test::PlaySave(File());
        ASSERT_TRUE(test::LeaveALog(File(), kLateWrites));
        ASSERT_GE(Frames(ReadBytes(LogFile())), static_cast<size_t>(kLateWrites));
    }

    TempDir dir;
};

TEST_F(WriteAheadLogDamageTest, AnIntactLeftOverLogIsReadQuietly) {
    LeaveALog();
    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    for (int i = 0; i < kLateWrites; ++i) EXPECT_EQ(store->GetInt("late" + std::to_string(i), -1), i) << i;
}

TEST_P(WriteAheadLogDamageTest, IsSaidInOneLineAndKeptAside) {
    const LogCase& c = GetParam();
    LeaveALog();
    if (!c.withBackup) fs::remove(PreferenceStore::BackupFileFor(File()));
    const Damaged damaged = c.damage.apply(ReadBytes(LogFile()));
    if (damaged) {
        WriteBytes(LogFile(), *damaged);
    } else {
        fs::remove(LogFile());
    }

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("recent writes may be lost"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(store->LastRepairNotice().find("may have been lost"), std::string::npos) << store->LastRepairNotice();
    // What the file held before the log is all there.
    EXPECT_EQ(store->GetInt("points"), 9999);
    EXPECT_EQ(store->GetString("key299"), std::string(40, 'v'));
    // The late writes come back up to the damaged frame, in order: never a later one
    // without the earlier ones.
    bool gap = false;
    for (int i = 0; i < kLateWrites; ++i) {
        const bool found = store->HasKey("late" + std::to_string(i));
        EXPECT_FALSE(found && gap) << "late" << i << " is back but an earlier write is not";
        gap = gap || !found;
    }
    // The file and its log are kept as found.
    std::vector<std::string> copies;
    std::vector<std::string> fileCopies;
    for (const fs::path& path : test::KeptAside(dir.Path())) {
        (path.string().ends_with("-wal") ? copies : fileCopies).push_back(ReadBytes(path));
    }
    ASSERT_EQ(copies.size(), damaged ? 1u : 0u) << "a copy of the damaged log is kept aside";
    if (damaged) {
        EXPECT_EQ(copies[0], *damaged);
    }
    ASSERT_EQ(fileCopies.size(), 1u) << "a copy of the file the log belongs to is kept aside";

    store->SetInt("after", 1);
    store.reset();
    log.Clear();
    auto again = OpenStore();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("after"), 1);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

std::vector<LogCase> AllLogCases() {
    std::vector<LogCase> cases;
    for (const LogDamage& damage : kLogDamages) {
        cases.push_back({damage, true});
        cases.push_back({damage, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, WriteAheadLogDamageTest, ::testing::ValuesIn(AllLogCases()),
                         [](const ::testing::TestParamInfo<LogCase>& info) {
                             return test::TestName(std::string(info.param.damage.name) +
                                                   (info.param.withBackup ? " with backup" : " alone"));
                         });

// The log cut at every frame boundary short of its end, and one byte short of each: every
// cut that loses a committed write is said.
TEST_F(WriteAheadLogDamageTest, CuttingTheLogAnywhereIsSaid) {
    LeaveALog();
    const std::string file = ReadBytes(File());
    const std::string intactLog = ReadBytes(LogFile());
    const std::string index = ReadBytes(test::WithSuffix(File(), "-shm"));
    const std::string backup = ReadBytes(PreferenceStore::BackupFileFor(File()));
    const size_t frames = Frames(intactLog);
    int cases = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        for (const size_t length : {FrameAt(frame), FrameAt(frame + 1) - 1}) {
            SCOPED_TRACE("cut to " + std::to_string(length));
            for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
            WriteBytes(File(), file);
            WriteBytes(PreferenceStore::BackupFileFor(File()), backup);
            WriteBytes(test::WithSuffix(File(), "-shm"), index);
            WriteBytes(LogFile(), test::CutTo(intactLog, length));
            LogCapture log;
            auto store = OpenStore();
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(log.CountContaining("recent writes may be lost"), 1u) << log.Text();
            EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
            EXPECT_EQ(store->GetInt("points"), 9999);
            ++cases;
        }
    }
    std::printf("[ log      ] %d cut logs, each reported\n", cases);
}

// Every frame of the log damaged in turn, in its header and in its page: each one is said.
TEST_F(WriteAheadLogDamageTest, DamageToAnyFrameIsSaid) {
    LeaveALog();
    const std::string file = ReadBytes(File());
    const std::string intactLog = ReadBytes(LogFile());
    const std::string backup = ReadBytes(PreferenceStore::BackupFileFor(File()));
    const size_t frames = Frames(intactLog);
    int cases = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        for (const size_t offset : {size_t{2}, size_t{24 + 2048}}) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " offset " + std::to_string(offset));
            for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
            WriteBytes(File(), file);
            WriteBytes(PreferenceStore::BackupFileFor(File()), backup);
            WriteBytes(LogFile(), Flipped(intactLog, FrameAt(frame) + offset));
            LogCapture log;
            auto store = OpenStore();
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(log.CountContaining("recent writes may be lost"), 1u) << log.Text();
            EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
            EXPECT_EQ(store->GetInt("points"), 9999);
            ++cases;
        }
    }
    std::printf("[ log      ] %d damaged frames, each reported\n", cases);
}

// The log is kept small: a launch folds it into the file after taking its backup, so a
// damaged log can only ever cost the writes of one session.
TEST_F(WriteAheadLogDamageTest, ALaunchFoldsTheLogIntoTheFile) {
    LeaveALog();
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    std::error_code ec;
    EXPECT_EQ(fs::file_size(LogFile(), ec), 0u) << ec.message();
    for (int i = 0; i < 2000; ++i) store->SetString("bulk" + std::to_string(i), std::string(100, 'b'));
    EXPECT_LT(fs::file_size(LogFile(), ec), 2u * 1024 * 1024) << "the log grows without bound";
}

}  // namespace
}  // namespace wk
