/*
 * Drives a SQLite-backed key/value store through its public calls, mostly on a fresh temporary
 * folder per test. Most tests write through one store, let it close at the end of a scope, and
 * open the same path again, so that what they read comes from disk and not from memory. The repair
 * tests lean on the order of opens: an open copies what earlier sessions wrote into the backup,
 * and a later open of a damaged database falls back to that copy. Kill tests fork a child that
 * dies by SIGKILL, which skips any closing work. The last tests cover the process-wide current
 * store, which scoped installers set and put back.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace wk {
namespace {

using namespace std::string_literals;
using test::LogCapture;
using test::TempDir;

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot appear in a function that returns a value.
    // A failed open is therefore recorded together with its error text and null is still handed
    // back, which is why the repair tests check the pointer again.
    std::unique_ptr<PreferenceStore> OpenStore() {
        std::string error;
        auto store = PreferenceStore::Open(dir / "prefs.db", &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    TempDir dir;
};

// ---- Values and kinds ----

TEST_F(PreferenceStoreTest, EachKindSurvivesReopeningTheFile) {
    // The s suffix keeps "nul\0inside" at its full 10 bytes; as a plain literal it would end after
    // "nul" and the embedded zero would go untested. The last text is not valid UTF-8, so it also
    // shows that bytes come back unchanged.
    const std::vector<std::string> texts = {
        "", "hello", "5$5", "狼群 🐺", "line\nbreak\ttab", "nul\0inside"s, "\xff\xfe not utf-8"};
    const std::vector<int32_t> ints = {0, 1, -1, 1212, INT32_MIN, INT32_MAX};
    // These are compared for exact equality after the reopen. 1/3 is rounded in binary already, so
    // a store that kept a shortened decimal text would give back a neighbouring float and fail.
    const std::vector<float> floats = {0.0f, 0.8f, 1.0f, -2.5f, FLT_MIN, FLT_MAX, 1.0f / 3.0f};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < texts.size(); ++i) store->SetString("text" + std::to_string(i), texts[i]);
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    // The fallbacks "?", 77 and 77.0f are not among the written values, so a lost key cannot pass
    // as a successful read.
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->GetString("text" + std::to_string(i), "?"), texts[i]);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i), 77), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(store->GetFloat("float" + std::to_string(i), 77.0f), floats[i]) << "float" << i;
    }
}

TEST_F(PreferenceStoreTest, AskingForAnotherKindGivesTheDefault) {
    auto store = OpenStore();
    store->SetString("text", "12");
    store->SetInt("int", 12);
    store->SetFloat("float", 12.0f);
    // The three stored values all mean twelve, so a getter that converted between kinds would
    // return 12 where the default is due. With the key "text", for instance, GetInt has to give -7
    // although the text reads "12".
    for (const char* key : {"text", "int", "float", "absent"}) {
        const std::string k = key;
        EXPECT_EQ(store->GetString(key, "default"), k == "text" ? "12" : "default") << key;
        EXPECT_EQ(store->GetInt(key, -7), k == "int" ? 12 : -7) << key;
        EXPECT_EQ(store->GetFloat(key, -7.5f), k == "float" ? 12.0f : -7.5f) << key;
        EXPECT_EQ(store->HasKey(key), k != "absent") << key;
    }
}

TEST_F(PreferenceStoreTest, TheLastWriteDecidesTheKind) {
    auto store = OpenStore();
    store->SetInt("k", 3);
    store->SetString("k", "three");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "three");
    // One entry, not two: the string takes the place of the integer under the same key instead of
    // being stored beside it.
    EXPECT_EQ(store->Entries(), (std::vector<PreferenceStore::Entry>{{"k", "three"}}));
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndThePreviousValueKept) {
    auto store = OpenStore();
    store->SetFloat("Music", 0.5f);
    // Capture starts after the valid write, so the two warnings counted below belong to the two
    // refused values, one each.
    LogCapture log;
    store->SetFloat("Music", NAN);
    store->SetFloat("Music", INFINITY);
    EXPECT_EQ(store->GetFloat("Music"), 0.5f);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 2u) << log.Text();
}

TEST_F(PreferenceStoreTest, DeletingOneKeyOrAllOfThem) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetString("b", "2");
        store->SetFloat("c", 3.0f);
        store->DeleteKey("b");
        // Deleting an absent key has to be harmless; the listing below still holds exactly "a" and
        // "c".
        store->DeleteKey("never-written");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("b", "gone"), "gone");
        EXPECT_EQ(store->Entries(), (std::vector<PreferenceStore::Entry>{{"a", "1"}, {"c", "3"}}));
    }
    {
        auto store = OpenStore();  // the deletion was durable too
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("a"));
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(store->HasKey("a"));
    }
    // The temporary store lives until the end of the full expression, so Entries() runs before it
    // closes. It is a third session, which shows that DeleteAll reached the disk.
    EXPECT_TRUE(OpenStore()->Entries().empty());
}

TEST_F(PreferenceStoreTest, EntriesAreSortedByKeyBytesAndShowEachKindAsText) {
    auto store = OpenStore();
    store->SetString("b", "two");
    store->SetInt("a", -3);
    store->SetFloat("Music", 0.8f);
    store->SetString("a\0z"s, "embedded");
    store->SetString("狼", "wolf");
    store->SetFloat("SFX", 1.0f);
    // Byte order, not dictionary order: 'M' (0x4D) and 'S' (0x53) come before 'a' (0x61), "a"
    // comes before the longer "a\0z", and the UTF-8 key starts with 0xE7 and so goes last. A float
    // shows in short form, 0.8 as "0.8" and 1.0 as "1".
    const std::vector<PreferenceStore::Entry> expected = {
        {"Music", "0.8"}, {"SFX", "1"}, {"a", "-3"}, {"a\0z"s, "embedded"}, {"b", "two"}, {"狼", "wolf"},
    };
    EXPECT_EQ(store->Entries(), expected);
}

TEST_F(PreferenceStoreTest, KeysThatLookLikeSqlOrAreOddAreStoredVerbatim) {
    // "nul\0x" and "nul" are both listed because they would become one key if keys were cut at the
    // first zero byte. "\xc3\x28" is malformed UTF-8, a lead byte without its continuation. Each
    // key is stored with its own index as value, so two mixed-up keys show as a wrong number.
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "a; DROP TABLE prefs; --",
        "' OR '1'='1",
        "?1",
        "%s%n",
        "St;sadlwpadoasp",
        "BKDLKas2oepweqwe@@!#@!#_kBossSpider",
        "",
        " ",
        "nul\0x"s,
        "nul",
        "狼",
        "🐺",
        "\xc3\x28",
        std::string(5000, 'k'),
    };
    {
        auto store = OpenStore();
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int32_t>(i));
    }
    auto store = OpenStore();
    const auto entries = store->Entries();
    // Equal counts mean that no two keys were merged and none was dropped; the loop below then
    // checks each by name.
    ASSERT_EQ(entries.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << i;
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int32_t>(i)) << i;
    }
    EXPECT_TRUE(store->HasKey("a; DROP TABLE prefs; --"));  // the table is still there
}

// ---- Durability ----

// A child process writes and is killed without closing anything; every write whose call
// returned must be found by the next opener.
TEST_F(PreferenceStoreTest, AKilledWriterLosesNothingThatAReturnedCallWrote) {
    constexpr int kValues = 40;
    const std::filesystem::path file = dir / "prefs.db";
    {
        // The scope closes this store before the fork, since an open SQLite connection must not be
        // carried into a child process. The child opens its own.
        auto store = OpenStore();
        store->SetString("before", "kept");
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = PreferenceStore::Open(file, &error);
        // _exit skips the exit handlers and stream flushing that the child inherited from the test
        // runner. The message in the parent prints the raw wait status, so on Linux this exit
        // shows as 768 (3 * 256).
        if (!store) _exit(3);
        for (int i = 0; i < kValues; ++i) {
            store->SetInt("int" + std::to_string(i), i * 7);
            store->SetString("text" + std::to_string(i), "value " + std::to_string(i));
            store->SetFloat("float" + std::to_string(i), static_cast<float>(i) / 4.0f);
        }
        store->DeleteKey("before");
        kill(getpid(), SIGKILL);  // no Flush, no close: only returned calls count
        _exit(4);                 // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit status " << status;

    auto store = OpenStore();
    for (int i = 0; i < kValues; ++i) {
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), -1), i * 7) << i;
        EXPECT_EQ(store->GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
        EXPECT_EQ(store->GetFloat("float" + std::to_string(i), -1.0f), static_cast<float>(i) / 4.0f) << i;
    }
    EXPECT_FALSE(store->HasKey("before"));
}

// ---- Opening and repair ----

std::string ReadFile(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {};
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// A failed ASSERT leaves this helper alone; the calling test goes on with the failure recorded.
// "wb" truncates first, so no tail of a longer earlier content stays behind.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Matching by prefix also picks up a "-wal" log that was set aside with its database, so one
// repair can yield two paths. Directory order is unspecified; callers that need an order sort the
// result or take the minimum.
std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(entry.path());
    }
    return found;
}

// A plain function pointer is enough because the lambdas in the table capture nothing. The name
// also becomes the test's suffix, so names must stay distinct once their non-alphanumeric
// characters are replaced.
struct Damage {
    const char* name;
    // Turns the intact database bytes into damaged ones.
    std::string (*apply)(const std::string& intact);
};

// The cases run from bytes that are no database at all to one whose first 4096 bytes are intact.
// In "header then garbage" the explicit length 16 keeps the zero byte that ends SQLite's
// signature, and 4080 filler bytes bring the total to 4096.
const Damage kDamages[] = {
    {"random bytes",
     [](const std::string&) {
         std::string bytes(9000, '\0');
         // A fixed formula instead of a random source, so each run damages the file alike: the
         // values start 13, 151, 38 and repeat after 251 bytes, which does not line up with
         // 4096-byte blocks.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         return bytes;
     }},
    {"text file", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"header then garbage",
     [](const std::string&) { return std::string("SQLite format 3\0", 16) + std::string(4080, 'x'); }},
    {"pages overwritten",
     [](const std::string& intact) {
         std::string bytes = intact;
         // Input of 4096 bytes or less would pass through unchanged, so callers have to supply
         // more. The 300 entries of 40 characters in the restore test see to that.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
     }},
};

// WithParamInterface adds the parameter without a second ::testing::Test base; TestWithParam would
// bring one in beside the one from PreferenceStoreTest.
class PreferenceStoreRepairTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferenceStoreRepairTest, ADamagedFileIsKeptAsideAndTheBackupRestored) {
    const std::filesystem::path file = dir / "prefs.db";
    {
        auto store = OpenStore();
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        store->SetInt("points", 4200);
    }
    OpenStore().reset();  // the next launch backs up what the previous one wrote
    {
        auto store = OpenStore();
        store->SetInt("points", 9999);  // written after the last launch's backup
    }
    const std::string damaged = GetParam().apply(ReadFile(file));
    WriteFile(file, damaged);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // 4200 and not 9999 proves that the value came from the backup, taken before the last
    // session's write. The 301 entries below are the 300 keys plus "points".
    EXPECT_EQ(store->GetInt("points"), 4200);
    EXPECT_EQ(store->GetString("key299"), std::string(40, 'v'));
    EXPECT_EQ(store->Entries().size(), 301u);
    const auto aside = DamagedFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_NE(log.Lines()[0].text.find("restored the backup"), std::string::npos) << log.Text();
    EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos) << log.Text();
}

TEST_P(PreferenceStoreRepairTest, WithoutABackupAFreshStoreStarts) {
    const std::filesystem::path file = dir / "prefs.db";
    // Just "pages overwritten" looks at this input, turning it into 4096 zero bytes followed by
    // 4096 bytes of 0xA5; the other damages ignore their argument.
    WriteFile(file, GetParam().apply(std::string(8192, '\0')));
    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("works", 1);
    EXPECT_EQ(store->GetInt("works"), 1);
    EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_NE(log.Lines()[0].text.find("fresh store"), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Damages, PreferenceStoreRepairTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    // gtest accepts only letters, digits and underscores here, so "random bytes" becomes
    // "random_bytes". The cast matters because isalnum is undefined for negative char values.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST_F(PreferenceStoreTest, ADamagedBackupMeansAFreshStoreAndBothFilesAreReported) {
    WriteFile(dir / "prefs.db", "garbage");
    // The name has to be the one the store uses for its backup, or the open would find no backup
    // instead of a damaged one.
    WriteFile(dir / "prefs.db.bak", "garbage too");
    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_NE(log.Lines()[0].text.find("backup is unusable"), std::string::npos) << log.Text();
}

// A writer killed with its write-ahead log still open, then damage: the log belongs to the
// damaged file (it may hold the newest values, worth recovering by hand) and goes aside
// with it; the restored file holds exactly the backup.
TEST_F(PreferenceStoreTest, TheLogOfADamagedFileIsKeptWithItAndNotMixedIntoTheBackup) {
    const std::filesystem::path file = dir / "prefs.db";
    {
        auto store = OpenStore();
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        store->SetInt("points", 100);
    }
    // This open backs up points = 100. The 555 written by the child comes later and must not turn
    // up in the restored store.
    OpenStore().reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = PreferenceStore::Open(file, &error);
        if (!store) _exit(3);
        store->SetInt("points", 555);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::filesystem::path wal = file;
    wal += "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal)) << "the killed writer should leave its log behind";
    std::string bytes = ReadFile(file);
    // Just the main file is damaged, from its second 4096-byte block on; the log beside it stays
    // as the killed child left it.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.CountContaining("restored the backup"), 1u) << log.Text();
    const auto aside = DamagedFiles(dir.Path());
    ASSERT_FALSE(aside.empty());
    // The set-aside database and its "-wal" companion share a prefix, and the shorter name sorts
    // first, so the minimum is the database itself.
    std::filesystem::path asideWal = *std::min_element(aside.begin(), aside.end());
    asideWal += "-wal";
    EXPECT_TRUE(std::filesystem::exists(asideWal)) << asideWal;
    EXPECT_EQ(store->GetInt("points"), 100);
    EXPECT_EQ(store->Entries().size(), 301u);
    store->SetInt("after", 1);
    store.reset();
    // Drops the repair line reported above, so the zero expected below speaks for the second open
    // alone.
    log.Clear();
    EXPECT_EQ(OpenStore()->GetInt("after"), 1);
    EXPECT_EQ(log.Lines().size(), 0u) << "the restored file is sound: " << log.Text();
}

TEST_F(PreferenceStoreTest, TwoRepairsInOneSecondKeepBothDamagedFiles) {
    for (int round = 0; round < 2; ++round) {
        // The rounds follow each other at once, so set-aside names built from a coarse clock alone
        // would collide and "garbage 1" would replace "garbage 0".
        WriteFile(dir / "prefs.db", "garbage " + std::to_string(round));
        LogCapture quiet;
        ASSERT_NE(OpenStore(), nullptr);
    }
    std::vector<std::string> kept;
    for (const auto& path : DamagedFiles(dir.Path())) kept.push_back(ReadFile(path));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 0", "garbage 1"}));
}

TEST_F(PreferenceStoreTest, AnOpenLeavesASelfContainedBackupBehind) {
    {
        auto store = OpenStore();
        store->SetString("name", "Luna");
    }
    OpenStore().reset();
    std::string error;
    auto backup = PreferenceStore::Open(PreferenceStore::BackupFileFor(dir / "prefs.db"), &error);
    ASSERT_NE(backup, nullptr) << error;
    EXPECT_EQ(backup->Entries(), (std::vector<PreferenceStore::Entry>{{"name", "Luna"}}));
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedGivesAnErrorNotAStore) {
    // A path below a regular file fails for every user, root included.
    WriteFile(dir / "file", "x");
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    };
    // The first two paths run through the regular file, so their folder cannot exist. The third
    // has a valid parent but names a folder itself, so the failure comes from opening the database
    // and carries a different text.
    const Case cases[] = {
        {dir / "file" / "sub" / "prefs.db", "data folder"},
        {dir / "file" / "prefs.db", "data folder"},
        {dir.Path(), "preference file"},  // the database path is a folder
    };
    for (const Case& c : cases) {
        std::string error;
        LogCapture log;
        EXPECT_EQ(PreferenceStore::Open(c.path, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.parent_path().string()), std::string::npos) << error;
    }
    EXPECT_EQ(ReadFile(dir / "file"), "x");
}

// ---- The current store ----

TEST(PreferenceStoreCurrentTest, ScopedInstallersNestAndRestore) {
    auto outer = PreferenceStore::OpenInMemory();
    auto inner = PreferenceStore::OpenInMemory();
    {
        ScopedPreferenceStore installOuter(*outer);
        PreferenceStore::Current().SetInt("which", 1);
        {
            ScopedPreferenceStore installInner(*inner);
            PreferenceStore::Current().SetInt("which", 2);
        }
        // Compares addresses, not contents: the outer store itself must be current again once the
        // inner installer is gone.
        EXPECT_EQ(&PreferenceStore::Current(), outer.get());
    }
    EXPECT_FALSE(PreferenceStore::IsInstalled());
    EXPECT_EQ(outer->GetInt("which"), 1);
    EXPECT_EQ(inner->GetInt("which"), 2);
}

TEST(PreferenceStoreCurrentTest, WithoutAnInstalledStoreAMemoryStoreServesAndWarnsOnlyOnce) {
    ASSERT_FALSE(PreferenceStore::IsInstalled());
    LogCapture log;
    PreferenceStore& first = PreferenceStore::Current();
    first.SetInt("runs", 1);
    PreferenceStore& second = PreferenceStore::Current();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetInt("runs"), 1);
    EXPECT_TRUE(second.File().empty());
    // At most one, not exactly one: the warning is given once, so an earlier use in the same
    // process may already have spent it.
    EXPECT_LE(log.CountAtLeast(LogLevel::Warning), 1u) << log.Text();
    // The fallback store outlives this test, as both calls return the same object, so the key is
    // removed before others can see it.
    first.DeleteAll();
}

}  // namespace
}  // namespace wk
