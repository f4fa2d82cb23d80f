/*
 * Reads, writes, deletes and lists preferences through SQL statements prepared once per store, and
 * keeps the process-wide pointer to the current store. A call takes its cached statement, binds
 * the key, steps it and resets it on leaving, so one call must be done with a statement before
 * another uses it. PrepareStatements has to succeed before the first read or write. A failed read
 * is logged and yields the default, while a failed write or delete is also remembered until Flush
 * reports it.
 */
#include "engine/prefs/PreferenceStore.h"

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
#include "engine/prefs/SessionMarker.h"
#include "engine/prefs/SqliteDatabase.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

// Kinds as stored in the table; text so that the file reads plainly in the sqlite3 shell.
constexpr std::string_view kText = "text";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";

// The order must match the Statement enum, whose values index this table and statements_. The key
// is the primary key, so OR REPLACE overwrites kind and value together: saving an int and then a
// text under one key leaves a single text row.
constexpr const char* kStatementSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, kind, value FROM prefs ORDER BY key",
};

// Returns a reference, so callers assign through it to the one shared pointer. The pointer owns
// nothing, and nullptr means no store is installed.
PreferenceStore*& Installed() {
    static PreferenceStore* store = nullptr;
    return store;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's view need not
    // outlive it.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// The view points into SQLite's own memory and ends with the next step or reset of the statement,
// so callers compare or copy it before then. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return data ? std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Formatting as float, not double, keeps the text short: 0.1f gives "0.1", where its double value
// would give 0.10000000149011612. The shortest form of a float fits well within 32 characters.
// to_chars writes no terminator, so the length comes from result.ptr.
std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Resets a cached statement when the caller leaves, whatever the path.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A statement left on a row would keep its read transaction open. Reset alone keeps the
    // bindings, so they are cleared separately to drop the copied key and text.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    SqliteDatabase db = SqliteDatabase::OpenMemory();
    std::string error;
    if (!db.IsOpen() || !db.Exec(PreferenceSchema::CreateStatement(), &error)) {
        // Only reachable when SQLite cannot allocate at all; nothing sensible remains.
        Log::Error(Str() << "Cannot create an in-memory preference store: " << error);
        std::abort();
    }
    // The empty path marks the store as in-memory: the destructor then skips the log and the
    // session marker.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db.Release(), {}));
    if (!store->PrepareStatements(&error)) {
        Log::Error(Str() << "Cannot prepare the in-memory preference store: " << error);
        std::abort();
    }
    return store;
}

// Takes over db, which the destructor closes. The statements stay null until PrepareStatements
// runs.
PreferenceStore::PreferenceStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    if (Installed() == this) {
        Log::Warning("The current preference store was destroyed while installed; uninstalling it");
        Installed() = nullptr;
    }
    // Statements go before the connection, since sqlite3_close_v2 puts off the real close while
    // one is left. Finalizing null does nothing, so a store whose preparation stopped halfway can
    // be destroyed too.
    for (sqlite3_stmt*& statement : statements_) sqlite3_finalize(std::exchange(statement, nullptr));
    // A clean exit leaves no log behind (closing folds it only for the last connection).
    // The session marker goes once the file holds everything: a kill after that loses
    // nothing, and a marker left behind always means the log may hold writes.
    const bool folded = !file_.empty() && SqliteDatabase::FoldLog(db_);
    if (folded) SessionMarker::Remove(file_);
    sqlite3_close_v2(db_);
    std::filesystem::path log = file_;
    log += "-wal";
    std::error_code ec;
    // If the fold above failed, the close may still have managed it, and SQLite then deletes the
    // log. A log still there keeps the marker, so the next open knows this session did not end
    // cleanly.
    if (!file_.empty() && !folded && !std::filesystem::exists(log, ec)) SessionMarker::Remove(file_);
}

// On failure the statements already prepared stay in statements_ for the destructor to finalize.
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

// Must run before any other call on db_, because SQLite's code and message describe the latest
// one. The mask reduces an extended code to its primary one: 778 (SQLITE_IOERR_WRITE) becomes 10
// (SQLITE_IOERR).
void PreferenceStore::Fail(std::string_view what, std::string_view key) const {
    // One line per kind of failure (what was done, and SQLite's reason): a full disk fails
    // every write from then on, and a thousand copies of one line say nothing more.
    const int code = sqlite3_errcode(db_) & 0xff;
    // With a full disk (code 13) the first failed save inserts "saving/13" and is logged; a later
    // one for another key finds it and returns, while "deleting/13" still gets its own line.
    if (!loggedFailures_.insert(std::string(what) + "/" + std::to_string(code)).second) return;
    const char* meaning = code == SQLITE_FULL       ? "; the disk is full: progress is not saved until space is freed"
                          : code == SQLITE_IOERR    ? "; the disk reported an error: progress may not be saved"
                          : code == SQLITE_READONLY ? "; the save can no longer be written: progress is not saved"
                                                    : "";
    Log::Error(Str() << "Preference store: " << what << " \"" << key << "\" failed: " << sqlite3_errmsg(db_) << meaning
                     << " (further failures like this one are not logged)");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* statement = Prepared(Statement::Get);
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    // Both the kind and SQLite's own type of the value must match; otherwise the default is
    // returned without a log line.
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
        // A stored integer outside 32 bits, such as 3000000000, gives the default instead of
        // wrapping.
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
    // The value column has no declared type, so SQLite keeps 2.0 as a float and this test holds
    // for whole numbers too.
    if (rc == SQLITE_ROW && ColumnText(statement, 0) == kFloat && sqlite3_column_type(statement, 1) == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(statement, 1));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    return defaultValue;
}

// Only the value argument that matches kind is bound; the setters fill the others with
// placeholders.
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
    // SQLite binds NaN as NULL, which the NOT NULL column would reject. Returning here leaves
    // writeFailed_ alone, so a refused number does not make Flush report a failure.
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
    // True for a key of whatever kind, so GetInt may still return its default for it. A failed
    // lookup counts as absent.
    return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = Prepared(Statement::Delete);
    StatementUse use(statement);
    BindText(statement, 1, key);
    // Deleting an absent key also ends in SQLITE_DONE, so it is no failure.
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

// Asking clears the flag: after one failed write the first Flush returns false and the next true.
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
            // Printed in full 64 bits, so a number GetInt would turn down still shows here.
            entry.value = std::to_string(sqlite3_column_int64(statement, 2));
        } else if (kind == kFloat) {
            entry.value = FloatText(static_cast<float>(sqlite3_column_double(statement, 2)));
        } else {
            entry.value = ColumnText(statement, 2);
        }
        entries.push_back(std::move(entry));
    }
    // A failure partway is logged, and the entries read so far are still returned.
    if (rc != SQLITE_DONE) Fail("listing", "every key");
    return entries;
}

// The fallback is kept but not installed, so IsInstalled stays false and a later Install takes
// precedence. Values written to the fallback are not carried over, and they reappear if that store
// is uninstalled.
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

// The initializer saves the old pointer before the body replaces it. Scopes must end in reverse
// order, and the previous store must outlive the scope, since its pointer is put back unchecked.
ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store) : previous_(Installed()) { Installed() = &store; }

ScopedPreferenceStore::~ScopedPreferenceStore() { Installed() = previous_; }

}  // namespace wk
