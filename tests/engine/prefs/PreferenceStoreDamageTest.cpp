// The repair table: every way a storage engineer damages the save, each with and without a
// good backup beside it. Each case must end in a store that works, holds the right values
// and says what happened in exactly one log line.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStepHook.h"
#include "support/LogCapture.h"
#include "support/StoreDamage.h"
#include "support/TempDir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using test::CutTo;
using test::EditedWithSql;
using test::KeptAside;
using test::LogCapture;
using test::ReadBytes;
using test::Replaced;
using test::TempDir;
using test::WithByte;
using test::WithSuffix;
using test::WriteBytes;

// ---- Damage to the database file ----

// What a repair can bring back of a damaged file on its own, without the backup.
enum class Recovers {
    Nothing,     // unreadable: only a backup helps
    Everything,  // a mended copy checks sound: every key, newest values, backup or not
    Rows,        // the rows can be read back, but the file is not the store's
};

struct FileDamage {
    const char* name;
    std::string (*apply)(const std::string& intact);
    Recovers recovers = Recovers::Nothing;
};

const FileDamage kFileDamages[] = {
    {"empty file", [](const std::string&) { return std::string(); }},
    {"one byte", [](const std::string&) { return std::string("S"); }},
    {"header only", [](const std::string& intact) { return intact.substr(0, 100); }},
    {"first page only", [](const std::string& intact) { return intact.substr(0, 4096); }},
    {"write version 7", [](const std::string& intact) { return WithByte(intact, 18, 7); }, Recovers::Everything},
    {"write version 255", [](const std::string& intact) { return WithByte(intact, 18, 0xFF); }, Recovers::Everything},
    {"read version 7", [](const std::string& intact) { return WithByte(intact, 19, 7); }, Recovers::Everything},
    {"write version 3", [](const std::string& intact) { return WithByte(intact, 18, 3); }, Recovers::Everything},
    {"schema format 9", [](const std::string& intact) { return WithByte(intact, 47, 0x09); }},
    {"page size byte", [](const std::string& intact) { return WithByte(intact, 16, 0x03); }},
    {"zeroed first page", [](const std::string& intact) { return std::string(4096, '\0') + intact.substr(4096); }},
    {"zeroed second page",
     [](const std::string& intact) {
         std::string bytes = intact;
         for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = '\0';
         return bytes;
     }},
    {"random bytes",
     [](const std::string&) {
         std::string bytes(9000, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         return bytes;
     }},
    {"text file", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"pages overwritten",
     [](const std::string& intact) {
         std::string bytes = intact;
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
     }},
    // Someone edited the table's definition in the file: integers would no longer fit it.
    {"check list edited", [](const std::string& intact) { return Replaced(intact, "'int'", "'inx'"); }, Recovers::Rows},
    {"table renamed",
     [](const std::string& intact) { return Replaced(intact, "CREATE TABLE prefs", "CREATE TABLE prefz"); }},
    // Edits SQLite itself accepts, found only by comparing the schema with the store's.
    {"trigger added",
     [](const std::string& intact) {
         return EditedWithSql(intact, "CREATE TRIGGER gone AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     },
     Recovers::Rows},
    {"table added", [](const std::string& intact) { return EditedWithSql(intact, "CREATE TABLE extra (x)"); },
     Recovers::Rows},
};

struct RepairCase {
    FileDamage damage;
    bool withBackup;
};

class PreferenceStoreDamageTest : public ::testing::TestWithParam<RepairCase> {
protected:
    fs::path File() const { return dir / "prefs.db"; }
    std::unique_ptr<PreferenceStore> OpenStore() { return test::OpenStoreAt(File()); }

    // Writes of every kind work and survive the next launch, which has nothing to say.
    void ExpectAWorkingStore(std::unique_ptr<PreferenceStore> store) {
        store->SetInt("after-int", 12);
        store->SetFloat("after-float", 0.5f);
        store->SetString("after-text", "ok");
        EXPECT_TRUE(store->Flush());
        store.reset();
        LogCapture log;
        auto again = OpenStore();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetInt("after-int"), 12);
        EXPECT_EQ(again->GetFloat("after-float"), 0.5f);
        EXPECT_EQ(again->GetString("after-text"), "ok");
        EXPECT_EQ(log.Lines().size(), 0u) << "the repaired store should open quietly: " << log.Text();
        EXPECT_EQ(again->LastRepairNotice(), "");
    }

    TempDir dir;
};

TEST_P(PreferenceStoreDamageTest, EndsInAWorkingStoreWithTheRightValuesAndOneLine) {
    const RepairCase& c = GetParam();
    test::PlaySave(File());
    if (!c.withBackup) fs::remove(PreferenceStore::BackupFileFor(File()));
    const std::string damaged = c.damage.apply(ReadBytes(File()));
    ASSERT_NE(damaged, ReadBytes(File())) << "the damage changed nothing";
    WriteBytes(File(), damaged);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(store->LastRepairNotice(), "") << "the player is told";
    const Recovers recovers = c.damage.recovers;
    if (recovers == Recovers::Everything) {
        EXPECT_EQ(store->GetInt("points"), 9999) << line;
        EXPECT_EQ(store->Entries().size(), 301u);
        EXPECT_NE(line.find("recovered all 301 keys"), std::string::npos) << line;
        EXPECT_NE(store->LastRepairNotice().find("no progress was lost"), std::string::npos);
    } else if (c.withBackup) {
        EXPECT_EQ(store->GetInt("points"), 4200);
        EXPECT_EQ(store->GetString("key299"), std::string(40, 'v'));
        EXPECT_EQ(store->Entries().size(), 301u);
        EXPECT_NE(line.find("restored the backup"), std::string::npos) << line;
        EXPECT_NE(store->LastRepairNotice().find("progress since"), std::string::npos) << store->LastRepairNotice();
    } else if (recovers == Recovers::Rows) {
        EXPECT_EQ(store->GetInt("points"), 9999) << line;
        EXPECT_EQ(store->Entries().size(), 301u) << line;
        EXPECT_NE(line.find("read back 301 keys from the damaged file"), std::string::npos) << line;
    } else {
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_NE(line.find("fresh store"), std::string::npos) << line;
    }
    const auto aside = KeptAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged) << "the damaged file is kept exactly as found";
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    ExpectAWorkingStore(std::move(store));
    if (c.withBackup && recovers != Recovers::Everything) {
        // The next launch backed up the restored store, not an empty one.
        std::string error;
        auto backup = PreferenceStore::Open(PreferenceStore::BackupFileFor(File()), &error);
        ASSERT_NE(backup, nullptr) << error;
        EXPECT_EQ(backup->GetInt("points"), 4200);
    }
}

std::vector<RepairCase> AllRepairCases() {
    std::vector<RepairCase> cases;
    for (const FileDamage& damage : kFileDamages) {
        cases.push_back({damage, true});
        cases.push_back({damage, false});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<RepairCase>& info) {
    return test::TestName(std::string(info.param.damage.name) + (info.param.withBackup ? " with backup" : " alone"));
}

INSTANTIATE_TEST_SUITE_P(Table, PreferenceStoreDamageTest, ::testing::ValuesIn(AllRepairCases()), CaseName);

// A sweep the way a storage engineer runs one: every header byte set to 0x00 and to 0xFF,
// the file cut at every 512 bytes, every page zeroed (175 cases). Each case either leaves every value
// as it was with nothing to say, or is damage: one line, and the backup's values. Nothing
// in between (values changed or gone without a word), and the store always works.
TEST(PreferenceStoreDamageSweepTest, NoDamageLosesAWriteSilently) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    const fs::path backup = PreferenceStore::BackupFileFor(file);
    std::string error;
    {
        auto store = PreferenceStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        store->SetInt("points", 4200);
    }
    PreferenceStore::Open(file, &error).reset();
    {
        auto store = PreferenceStore::Open(file, &error);
        store->SetInt("points", 9999);
    }
    // Closing folded the log: the file alone holds 9999, the backup 4200.
    ASSERT_FALSE(fs::exists(dir / "prefs.db-wal"));
    const std::string intact = ReadBytes(file);
    const std::string goodBackup = ReadBytes(backup);
    auto entriesOf = [&](const std::string& bytes) {
        const fs::path copy = dir / "copy.db";
        WriteBytes(copy, bytes);
        auto store = PreferenceStore::Open(copy, &error);
        auto entries = store->Entries();
        store.reset();
        for (const char* suffix : {"", ".bak", "-wal", "-shm"}) fs::remove(WithSuffix(copy, suffix));
        return entries;
    };
    const auto nowEntries = entriesOf(intact);
    const auto backupEntries = entriesOf(goodBackup);
    ASSERT_EQ(nowEntries.size(), 201u);
    ASSERT_NE(nowEntries, backupEntries);
    ASSERT_GT(intact.size(), 8192u);

    std::vector<std::pair<std::string, std::string>> cases;
    for (size_t at = 0; at < 100; ++at) {
        for (const unsigned char value : {0x00, 0xFF}) {
            if (static_cast<unsigned char>(intact[at]) == value) continue;
            cases.emplace_back("byte " + std::to_string(at) + " = " + std::to_string(value),
                               WithByte(intact, at, value));
        }
    }
    for (size_t length = 0; length < intact.size(); length += 512) {
        cases.emplace_back("cut at " + std::to_string(length), intact.substr(0, length));
    }
    for (size_t page = 0; page * 4096 < intact.size(); ++page) {
        std::string bytes = intact;
        for (size_t i = page * 4096; i < (page + 1) * 4096 && i < bytes.size(); ++i) bytes[i] = '\0';
        cases.emplace_back("page " + std::to_string(page + 1) + " zeroed", bytes);
    }

    // Not here: a flipped byte inside a stored key or value. The file has no checksum over
    // cell contents, so such a change reads back as a different value; SQLite cannot see it.
    int quiet = 0;
    int repaired = 0;
    int mendedCount = 0;
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        WriteBytes(file, damaged);
        WriteBytes(backup, goodBackup);
        LogCapture log;
        auto store = PreferenceStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        if (log.Lines().empty()) {
            ++quiet;
            EXPECT_EQ(store->Entries(), nowEntries) << "changed without a word";
        } else {
            ++repaired;
            EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
            // A header field mended brings back the newest values; else the backup's.
            const bool mended = log.CountContaining("recovered all") == 1;
            EXPECT_EQ(store->Entries(), mended ? nowEntries : backupEntries) << log.Text();
            mendedCount += mended;
        }
        store->SetInt("after", 1);
        EXPECT_EQ(store->GetInt("after"), 1);
    }
    std::printf("[ sweep    ] %zu damage cases: %d harmless, %d repaired (%d of them mended in place)\n", cases.size(),
                quiet, repaired, mendedCount);
}

// A store that holds none of our tables while its backup does has lost everything: a file
// truncated to nothing, a fresh file dropped in its place. That is damage, not a first launch.
TEST(PreferenceStoreEmptyFileTest, AnEmptyDatabaseBesideAFullBackupIsRepaired) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    std::string error;
    {
        auto store = PreferenceStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("points", 4200);
    }
    PreferenceStore::Open(file, &error).reset();
    fs::remove(file);
    {
        // A valid database file with no tables at all, of some other program's making.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture log;
    auto store = PreferenceStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("points"), 4200);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
}

// ---- A repair interrupted by a kill ----

// The state a kill leaves between moving the damaged file aside and putting the backup in
// its place: no store, the backup, and the damaged file kept aside.
TEST(PreferenceStoreInterruptedRepairTest, NoStoreButABackupRestoresTheBackup) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    std::string error;
    {
        auto store = PreferenceStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("points", 4200);
    }
    PreferenceStore::Open(file, &error).reset();
    fs::rename(file, dir / "prefs.db.damaged-20260101-000000");

    LogCapture log;
    auto store = PreferenceStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("points"), 4200);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_NE(log.Lines()[0].text.find("restored the backup"), std::string::npos) << log.Text();
    store.reset();
    auto backup = PreferenceStore::Open(PreferenceStore::BackupFileFor(file), &error);
    ASSERT_NE(backup, nullptr) << error;
    EXPECT_EQ(backup->GetInt("points"), 4200) << "the backup was overwritten by a fresh store";
}

// A child opens a damaged store and stops itself at each step of the repair (the test
// hook); the parent kills it there. Whatever step it died at, the next launch ends with
// the backup's values and the backup itself intact.
TEST(PreferenceStoreInterruptedRepairTest, AKillAtAnyStepOfTheRepairLosesNothing) {
    if (!PreferenceStepHook::kCompiledIn) GTEST_SKIP() << "a Release build has no step hook to stop at";
    const char* steps[] = {"open", "repair-copied", "repair-moved-aside", "repair-restored", "backup", "checkpoint"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        std::string error;
        {
            auto store = PreferenceStore::Open(file, &error);
            ASSERT_NE(store, nullptr) << error;
            for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
        }
        PreferenceStore::Open(file, &error).reset();
        WriteBytes(file, "damaged beyond reading");

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("WK_PREFS_STOP_AT", step, 1);
            Log::SetSink([](LogLevel, std::string_view) {});
            std::string childError;
            auto store = PreferenceStore::Open(file, &childError);
            _exit(store ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the child never reached " << step << " (status " << status << ")";
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        LogCapture log;
        auto store = PreferenceStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->Entries().size(), 50u) << log.Text();
        EXPECT_EQ(store->GetInt("key49"), 49);
        EXPECT_LE(log.Lines().size(), 1u) << log.Text();
        store.reset();
        auto backup = PreferenceStore::Open(PreferenceStore::BackupFileFor(file), &error);
        ASSERT_NE(backup, nullptr) << error;
        EXPECT_EQ(backup->Entries().size(), 50u);
    }
}

}  // namespace
}  // namespace wk
