#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/DataFolder.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceFileGuard.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStepHook.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/WriteAheadLogCheck.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

// Kinds as stored in the table; text so that the file reads plainly in the sqlite3 shell.
constexpr std::string_view kText = "text";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";

// Durability: every Set/Delete runs as its own autocommit transaction, and with WAL and
// synchronous=FULL SQLite syncs the log before the statement returns. So a write is on
// disk the moment its call returns and a killed process loses nothing it was told was
// written. Holding an open transaction until Flush would batch the syncs but would lose
// every write since the last Flush on a kill; callers here flush after each write anyway.
//
// The log is kept small, because a damaged log can cost every write it holds: it is folded
// into the file at each launch (after the backup) and at a clean close, and whenever it
// passes kLogPages pages; after such a fold it is cut back to kLogBytes.
constexpr int kLogPages = 64;
constexpr int kLogBytes = 256 * 1024;

constexpr const char* kStatementSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, kind, value FROM prefs ORDER BY key",
};

PreferenceStore*& Installed() {
    static PreferenceStore* store = nullptr;
    return store;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return data ? std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Resets a cached statement when the caller leaves, whatever the path.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Journal mode, sync level, the table, and proof that this process may write here.
bool Configure(SqliteDatabase& db, std::string* error) {
    if (sqlite3_db_readonly(db.Handle(), "main") == 1) {
        *error = "the file is read-only";
        return false;
    }
    sqlite3_wal_autocheckpoint(db.Handle(), kLogPages);
    std::string mode;
    if (!db.QueryText("PRAGMA journal_mode=WAL", &mode, error)) return false;
    if (mode != "wal") {
        *error = "cannot keep a write-ahead log beside it (journal mode stays " + mode + ")";
        return false;
    }
    return db.Exec("PRAGMA synchronous=FULL", error) &&
           db.Exec("PRAGMA journal_size_limit=" + std::to_string(kLogBytes), error) &&
           db.Exec(PreferenceSchema::CreateStatement(), error) && db.Exec("BEGIN IMMEDIATE; COMMIT", error);
}

struct Attempt {
    SqliteDatabase db;
    PreferenceFileGuard::Verdict verdict = PreferenceFileGuard::Verdict::Unusable;
    std::string reason;
    bool holdsTable = false;
};

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool HasJournal(const fs::path& dbFile) {
    return fs::exists(WithSuffix(dbFile, "-wal")) || fs::exists(WithSuffix(dbFile, "-journal"));
}

// Copies all of the log into the file and empties it. Busy (another connection reading)
// is fine: the next launch or the size limit folds it.
void FoldLog(sqlite3* db) { sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr); }

// A log left by a killed writer is read before any connection opens the file: what SQLite
// would drop silently is said, and the damaged log is kept for recovery by hand.
void CheckLeftOverLog(const fs::path& dbFile, std::vector<std::string>* findings) {
    const fs::path log = WithSuffix(dbFile, "-wal");
    const WriteAheadLogCheck::Report report = WriteAheadLogCheck::ExamineFile(log);
    if (!report.damaged) return;
    std::string copyError;
    const auto copy = PreferenceFileGuard::CopyAside(log, dbFile, "-wal", &copyError);
    findings->push_back(Str() << "Preference log " << log.string() << " is damaged (" << report.reason << "); "
                              << (copy ? "kept a copy as " + copy->string() : "could not keep a copy: " + copyError)
                              << "; recent writes may be lost (" << report.goodFrames << " of " << report.frames
                              << " frames are read back)");
}

std::string JoinFindings(const std::vector<std::string>& findings) {
    std::string line;
    for (const std::string& finding : findings) line += (line.empty() ? "" : "; ") + finding;
    return line;
}

Attempt OpenAndCheck(const fs::path& file) {
    Attempt attempt;
    attempt.verdict = PreferenceFileGuard::ExamineFile(file, &attempt.reason);
    if (attempt.verdict != PreferenceFileGuard::Verdict::Sound) return attempt;
    attempt.db = SqliteDatabase::Open(file, true, &attempt.reason);
    if (!attempt.db.IsOpen()) {
        attempt.verdict = PreferenceFileGuard::VerdictFor(attempt.db.LastCode());
        return attempt;
    }
    // A file found damaged is kept exactly as found, log included: closing must not
    // checkpoint the log into it.
    sqlite3_db_config(attempt.db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    attempt.verdict = PreferenceFileGuard::Check(attempt.db, &attempt.reason, &attempt.holdsTable);
    if (attempt.verdict == PreferenceFileGuard::Verdict::Sound) {
        sqlite3_db_config(attempt.db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return attempt;
}

}  // namespace

fs::path PreferenceStore::BackupFileFor(const fs::path& dbFile) { return PreferenceFileGuard::BackupFileFor(dbFile); }

fs::path PreferenceStore::DamagedFilePrefixFor(const fs::path& dbFile) {
    return PreferenceFileGuard::DamagedFilePrefixFor(dbFile);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dbFile, std::string* error) {
    using Verdict = PreferenceFileGuard::Verdict;
    auto fail = [error](std::string text) -> std::unique_ptr<PreferenceStore> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    const fs::path folder = dbFile.has_parent_path() ? dbFile.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        return fail(Str() << "cannot create the data folder " << folder.string() << ": "
                          << (ec ? ec.message() : "a file of that name is in the way"));
    }

    PreferenceStepHook::Reached(PreferenceStepHook::kOpen);
    // Whatever this open finds wrong is said in one line at the end.
    std::vector<std::string> findings;
    CheckLeftOverLog(dbFile, &findings);

    // No file beside a backup (or beside a left-over log) is not a first launch: a repair
    // was cut short, or the file was lost. Starting fresh would overwrite the backup.
    if (!fs::exists(dbFile) && (fs::exists(BackupFileFor(dbFile)) || HasJournal(dbFile))) {
        std::string note;
        if (!PreferenceFileGuard::Repair(dbFile, &note)) {
            return fail(Str() << "the preference file " << dbFile.string() << " is missing and its backup " << note);
        }
        findings.push_back("Preference file " + dbFile.string() + " was missing; " + note);
    }

    Attempt attempt = OpenAndCheck(dbFile);
    if (attempt.verdict == Verdict::Sound) {
        std::string configureError;
        if (!attempt.holdsTable && PreferenceFileGuard::BackupHoldsStore(dbFile)) {
            attempt.verdict = Verdict::Damaged;
            attempt.reason = "it holds no preferences while its backup does";
        } else if (!Configure(attempt.db, &configureError)) {
            attempt.verdict = PreferenceFileGuard::VerdictFor(attempt.db.LastCode());
            attempt.reason = configureError;
        }
    }
    if (attempt.verdict == Verdict::Damaged) {
        attempt.db.Close();
        std::string note;
        if (!PreferenceFileGuard::Repair(dbFile, &note)) {
            return fail(Str() << "the preference file " << dbFile.string() << " is damaged (" << attempt.reason
                              << ") and " << note);
        }
        findings.push_back("Preference file " + dbFile.string() + " was damaged (" + attempt.reason + "); " + note);
        attempt = OpenAndCheck(dbFile);
        std::string configureError;
        if (attempt.verdict == Verdict::Sound && !Configure(attempt.db, &configureError)) {
            attempt.verdict = Verdict::Unusable;
            attempt.reason = configureError;
        }
    }
    if (!findings.empty()) Log::Warning(JoinFindings(findings));
    if (attempt.verdict != Verdict::Sound) {
        return fail(Str() << "cannot use the preference file " << dbFile.string() << ": " << attempt.reason);
    }

    // Only now is the store known good, so only now may it replace the backup.
    std::string backupError;
    if (!PreferenceFileGuard::TakeBackup(attempt.db, dbFile, &backupError)) {
        // Not fatal: the store itself is sound; only the safety copy is stale.
        Log::Warning(Str() << "Could not refresh the preference backup " << BackupFileFor(dbFile).string() << " ("
                           << backupError << "); the previous backup, if any, is kept");
    }
    PreferenceStepHook::Reached(PreferenceStepHook::kCheckpoint);
    FoldLog(attempt.db.Handle());

    std::unique_ptr<PreferenceStore> store(new PreferenceStore(attempt.db.Release(), dbFile));
    std::string prepareError;
    if (!store->PrepareStatements(&prepareError)) {
        return fail(Str() << "cannot use the preference file " << dbFile.string() << ": " << prepareError);
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInDataFolder(const std::filesystem::path& overrideDir,
                                                                   std::string* error) {
    const std::filesystem::path folder = DataFolder::Resolve(overrideDir);
    if (!DataFolder::Ensure(folder, error)) return nullptr;
    DataFolder::SetCurrent(folder);
    return Open(DataFolder::PreferenceFile(folder), error);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    SqliteDatabase db = SqliteDatabase::OpenMemory();
    std::string error;
    if (!db.IsOpen() || !db.Exec(PreferenceSchema::CreateStatement(), &error)) {
        // Only reachable when SQLite cannot allocate at all; nothing sensible remains.
        Log::Error(Str() << "Cannot create an in-memory preference store: " << error);
        std::abort();
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db.Release(), {}));
    if (!store->PrepareStatements(&error)) {
        Log::Error(Str() << "Cannot prepare the in-memory preference store: " << error);
        std::abort();
    }
    return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    if (Installed() == this) {
        Log::Warning("The current preference store was destroyed while installed; uninstalling it");
        Installed() = nullptr;
    }
    for (sqlite3_stmt*& statement : statements_) sqlite3_finalize(std::exchange(statement, nullptr));
    // A clean exit leaves no log behind (closing folds it only for the last connection).
    if (!file_.empty()) FoldLog(db_);
    sqlite3_close_v2(db_);
}

bool PreferenceStore::PrepareStatements(std::string* error) {
    for (int i = 0; i < static_cast<int>(Statement::Count); ++i) {
        if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
            SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

sqlite3_stmt* PreferenceStore::Prepared(Statement which) const { return statements_[static_cast<int>(which)]; }

void PreferenceStore::Fail(std::string_view what, std::string_view key) const {
    Log::Error(Str() << "Preference store: " << what << " \"" << key << "\" failed: " << sqlite3_errmsg(db_));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* statement = Prepared(Statement::Get);
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && ColumnText(statement, 0) == kText && sqlite3_column_type(statement, 1) == SQLITE_TEXT) {
        return std::string(ColumnText(statement, 1));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    sqlite3_stmt* statement = Prepared(Statement::Get);
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && ColumnText(statement, 0) == kInt && sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int32_t>(value);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    sqlite3_stmt* statement = Prepared(Statement::Get);
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && ColumnText(statement, 0) == kFloat && sqlite3_column_type(statement, 1) == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(statement, 1));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    return defaultValue;
}

void PreferenceStore::Write(std::string_view key, std::string_view kind, int64_t intValue, double floatValue,
                            std::string_view textValue, std::string_view what) {
    sqlite3_stmt* statement = Prepared(Statement::Set);
    StatementUse use(statement);
    BindText(statement, 1, key);
    BindText(statement, 2, kind);
    if (kind == kInt) {
        sqlite3_bind_int64(statement, 3, intValue);
    } else if (kind == kFloat) {
        sqlite3_bind_double(statement, 3, floatValue);
    } else {
        BindText(statement, 3, textValue);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        writeFailed_ = true;
        Fail(what, key);
    }
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, kText, 0, 0.0, value, "saving");
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Write(key, kInt, value, 0.0, {}, "saving"); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning(Str() << "Preference store: refused to save \"" << key << "\" = " << value
                           << " (not a finite number); the previous value is kept");
        return;
    }
    Write(key, kFloat, 0, value, {}, "saving");
}

bool PreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = Prepared(Statement::Has);
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("looking up", key);
    return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = Prepared(Statement::Delete);
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        writeFailed_ = true;
        Fail("deleting", key);
    }
}

void PreferenceStore::DeleteAll() {
    sqlite3_stmt* statement = Prepared(Statement::DeleteAll);
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        writeFailed_ = true;
        Fail("deleting", "every key");
    }
}

bool PreferenceStore::Flush() { return !std::exchange(writeFailed_, false); }

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> entries;
    sqlite3_stmt* statement = Prepared(Statement::Entries);
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(statement, 0);
        const std::string_view kind = ColumnText(statement, 1);
        if (kind == kInt) {
            entry.value = std::to_string(sqlite3_column_int64(statement, 2));
        } else if (kind == kFloat) {
            entry.value = FloatText(static_cast<float>(sqlite3_column_double(statement, 2)));
        } else {
            entry.value = ColumnText(statement, 2);
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Fail("listing", "every key");
    return entries;
}

PreferenceStore& PreferenceStore::Current() {
    if (PreferenceStore* store = Installed()) return *store;
    static std::unique_ptr<PreferenceStore> fallback;
    if (!fallback) {
        Log::Warning(
            "No preference store is installed; keeping preferences in memory for this run only. "
            "Open one with PreferenceStore::Open and install it with PreferenceStore::Install at start-up.");
        fallback = OpenInMemory();
    }
    return *fallback;
}

void PreferenceStore::Install(PreferenceStore* store) { Installed() = store; }

bool PreferenceStore::IsInstalled() { return Installed() != nullptr; }

ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store) : previous_(Installed()) { Installed() = &store; }

ScopedPreferenceStore::~ScopedPreferenceStore() { Installed() = previous_; }

}  // namespace wk
