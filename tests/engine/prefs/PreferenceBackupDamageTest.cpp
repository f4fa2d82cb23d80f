// The backup table: the save's only copy is its backup (the file is missing) or both are
// damaged. A damaged backup is never overwritten: it is kept aside like a damaged file, and
// the repair brings back what can be read from either, saying so in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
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

enum class Recovers { Nothing, Everything, Some };

struct BackupDamage {
    const char* name;
    std::string (*apply)(const std::string& intact);
    Recovers recovers;
};

const BackupDamage kBackupDamages[] = {
    {"write version 3", [](const std::string& b) { return test::WithByte(b, 18, 3); }, Recovers::Everything},
    {"read version 3", [](const std::string& b) { return test::WithByte(b, 19, 3); }, Recovers::Everything},
    {"both versions 3", [](const std::string& b) { return test::WithByte(test::WithByte(b, 18, 3), 19, 3); },
     Recovers::Everything},
    {"cut to 5000 bytes", [](const std::string& b) { return test::CutTo(b, 5000); }, Recovers::Some},
    {"cut to 0 bytes", [](const std::string& b) { return test::CutTo(b, 0); }, Recovers::Nothing},
    {"table dropped", [](const std::string& b) { return test::EditedWithSql(b, "DROP TABLE prefs"); },
     Recovers::Nothing},
    {"pages overwritten",
     [](const std::string& b) {
         std::string bytes = b;
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
     },
     Recovers::Nothing},
};

struct BackupCase {
    BackupDamage damage;
    bool fileDamaged;  // else the file is missing
};

class PreferenceBackupDamageTest : public ::testing::TestWithParam<BackupCase> {
protected:
    fs::path File() const { return dir / "prefs.db"; }
    fs::path Backup() const { return PreferenceStore::BackupFileFor(File()); }
    TempDir dir;
};

TEST_P(PreferenceBackupDamageTest, TheDamagedBackupIsKeptAndWhatItHoldsRecovered) {
    const BackupCase& c = GetParam();
    test::PlaySave(File());
    ASSERT_TRUE(fs::exists(Backup()));
    const std::string damagedBackup = c.damage.apply(ReadBytes(Backup()));
    ASSERT_NE(damagedBackup, ReadBytes(Backup()));
    WriteBytes(Backup(), damagedBackup);
    if (c.fileDamaged) {
        WriteBytes(File(), "this is no longer a database");
    } else {
        fs::remove(File());
    }

    LogCapture log;
    auto store = test::OpenStoreAt(File());
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(store->LastRepairNotice(), "");
    switch (c.damage.recovers) {
        case Recovers::Everything:
            EXPECT_EQ(store->Entries().size(), 301u) << line;
            EXPECT_EQ(store->GetInt("points"), 4200) << line;
            EXPECT_NE(store->LastRepairNotice().find("progress since"), std::string::npos) << store->LastRepairNotice();
            break;
        case Recovers::Some:
            // Whatever came back is right; the line says how much.
            for (const auto& entry : store->Entries()) {
                if (entry.key != "points") {
                    EXPECT_EQ(entry.value, test::SaveValue()) << entry.key;
                }
            }
            EXPECT_LT(store->Entries().size(), 301u);
            break;
        case Recovers::Nothing:
            EXPECT_TRUE(store->Entries().empty());
            EXPECT_NE(line.find("fresh store"), std::string::npos) << line;
            break;
    }
    // The damaged backup is there, byte for byte, under a name of its own, and says where.
    const auto asideBackups = test::KeptAside(dir.Path(), "prefs.db.damaged-");
    std::vector<fs::path> withBackupBytes;
    for (const fs::path& path : asideBackups) {
        if (path.string().ends_with(".bak") && ReadBytes(path) == damagedBackup) withBackupBytes.push_back(path);
    }
    ASSERT_EQ(withBackupBytes.size(), 1u) << line;
    EXPECT_NE(line.find(withBackupBytes[0].string()), std::string::npos) << line;

    // The next launch is quiet, keeps what was recovered, and the kept backup stays.
    const auto recovered = store->Entries();
    store.reset();
    log.Clear();
    auto again = test::OpenStoreAt(File());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    EXPECT_EQ(again->Entries(), recovered);
    EXPECT_EQ(ReadBytes(withBackupBytes[0]), damagedBackup);
}

std::vector<BackupCase> AllBackupCases() {
    std::vector<BackupCase> cases;
    for (const BackupDamage& damage : kBackupDamages) {
        cases.push_back({damage, false});
        cases.push_back({damage, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, PreferenceBackupDamageTest, ::testing::ValuesIn(AllBackupCases()),
                         [](const ::testing::TestParamInfo<BackupCase>& info) {
                             return test::TestName(std::string(info.param.damage.name) +
                                                   (info.param.fileDamaged ? " file damaged" : " file missing"));
                         });

// A sound store beside a damaged backup: the store is kept, the damaged backup is kept
// aside (not overwritten by the launch backup), and a new backup is taken.
class PreferenceBackupBesideAStoreTest : public ::testing::TestWithParam<BackupDamage> {
protected:
    fs::path File() const { return dir / "prefs.db"; }
    fs::path Backup() const { return PreferenceStore::BackupFileFor(File()); }
    TempDir dir;
};

TEST_P(PreferenceBackupBesideAStoreTest, IsKeptAsideAndReplacedByANewBackup) {
    test::PlaySave(File());
    const std::string damagedBackup = GetParam().apply(ReadBytes(Backup()));
    WriteBytes(Backup(), damagedBackup);
    LogCapture log;
    auto store = test::OpenStoreAt(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("points"), 9999);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    int kept = 0;
    for (const fs::path& path : test::KeptAside(dir.Path())) kept += ReadBytes(path) == damagedBackup;
    EXPECT_EQ(kept, 1) << log.Text();
    store.reset();
    std::string error;
    auto backup = PreferenceStore::Open(Backup(), &error);
    ASSERT_NE(backup, nullptr) << error;
    EXPECT_EQ(backup->GetInt("points"), 9999);
}

INSTANTIATE_TEST_SUITE_P(Table, PreferenceBackupBesideAStoreTest, ::testing::ValuesIn(kBackupDamages),
                         [](const ::testing::TestParamInfo<BackupDamage>& info) {
                             return test::TestName(info.param.name);
                         });

}  // namespace
}  // namespace wk
