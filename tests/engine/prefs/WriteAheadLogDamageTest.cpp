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
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

constexpr size_t kLogHeader = 32;
constexpr size_t kFrame = 24 + 4096;
constexpr int kLateWrites = 20;

std::string ReadBytes(const fs::path& file) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr) << file;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

size_t Frames(const std::string& log) { return (log.size() - kLogHeader) / kFrame; }
size_t FrameAt(size_t frame) { return kLogHeader + frame * kFrame; }

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

struct LogDamage {
    const char* name;
    std::string (*apply)(const std::string& log);
};

const LogDamage kLogDamages[] = {
    {"page of a middle frame", [](const std::string& log) { return Flipped(log, FrameAt(Frames(log) / 2) + 24 + 700); }},
    {"salt of a middle frame", [](const std::string& log) { return Flipped(log, FrameAt(Frames(log) / 2) + 9); }},
    {"checksum of a middle frame", [](const std::string& log) { return Flipped(log, FrameAt(Frames(log) / 2) + 19); }},
    {"zeroed middle frame", [](const std::string& log) {
         std::string bytes = log;
         for (size_t i = 0; i < kFrame; ++i) bytes[FrameAt(Frames(log) / 2) + i] = '\0';
         return bytes;
     }},
    {"page of the first frame", [](const std::string& log) { return Flipped(log, FrameAt(0) + 24 + 3000); }},
    {"page of the last frame", [](const std::string& log) { return Flipped(log, FrameAt(Frames(log) - 1) + 24 + 100); }},
    {"commit mark of the last frame", [](const std::string& log) { return Flipped(log, FrameAt(Frames(log) - 1) + 7); }},
    {"log header magic", [](const std::string& log) { return Flipped(log, 1); }},
    {"log header salt", [](const std::string& log) { return Flipped(log, 17); }},
    {"log header page size", [](const std::string& log) { return Flipped(log, 10); }},
};

struct LogCase {
    LogDamage damage;
    bool withBackup;
};

class WriteAheadLogDamageTest : public ::testing::TestWithParam<LogCase> {
protected:
    fs::path File() const { return dir / "prefs.db"; }
    fs::path LogFile() const { return dir / "prefs.db-wal"; }

    std::unique_ptr<PreferenceStore> OpenStore() {
        std::string error;
        auto store = PreferenceStore::Open(File(), &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // 300 entries checkpointed into the file by a launch, then a writer killed after
    // kLateWrites acknowledged writes that only its log holds.
    void LeaveALog() {
        {
            auto store = OpenStore();
            for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
            store->SetInt("points", 4200);
        }
        OpenStore().reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            auto store = PreferenceStore::Open(File(), &error);
            if (!store) _exit(3);
            for (int i = 0; i < kLateWrites; ++i) store->SetInt("late" + std::to_string(i), i);
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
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
    const std::string damaged = c.damage.apply(ReadBytes(LogFile()));
    WriteBytes(LogFile(), damaged);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("recent writes may be lost"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // What the file held before the log is all there.
    EXPECT_EQ(store->GetInt("points"), 4200);
    EXPECT_EQ(store->GetString("key299"), std::string(40, 'v'));
    // The late writes come back up to the damaged frame, in order: never a later one
    // without the earlier ones.
    bool gap = false;
    for (int i = 0; i < kLateWrites; ++i) {
        const bool found = store->HasKey("late" + std::to_string(i));
        EXPECT_FALSE(found && gap) << "late" << i << " is back but an earlier write is not";
        gap = gap || !found;
    }
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && name.ends_with("-wal")) copies.push_back(ReadBytes(entry.path()));
    }
    ASSERT_EQ(copies.size(), 1u) << "a copy of the damaged log is kept aside";
    EXPECT_EQ(copies[0], damaged);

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
                             std::string name =
                                 std::string(info.param.damage.name) + (info.param.withBackup ? " with backup" : " alone");
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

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
            EXPECT_EQ(store->GetInt("points"), 4200);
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
