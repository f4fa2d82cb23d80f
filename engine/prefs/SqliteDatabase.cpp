/*
 * Wraps one SQLite connection that has a single owner at a time. Open or OpenMemory creates it,
 * moves and Release hand it on by nulling the giver's pointer, and Close or the destructor ends
 * it. Failures in Open, the statement methods and Copy leave a primary result code in lastCode_,
 * which Message falls back on when there is no connection. The statement methods expect an open
 * one.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace wk {

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), lastCode_(other.lastCode_) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    // Without this test a self-move would close the connection it is meant to keep.
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        lastCode_ = other.lastCode_;
    }
    return *this;
}

#ifdef WK_STORE_TEST_HOOKS
namespace {
SqliteDatabase::OpenFault& InjectedOpenFault() {
    static SqliteDatabase::OpenFault fault;
    return fault;
}
}  // namespace

void SqliteDatabase::SetOpenFaultForTesting(OpenFault fault) { InjectedOpenFault() = std::move(fault); }
#endif

SqliteDatabase SqliteDatabase::Open(const std::filesystem::path& file, bool create, std::string* error) {
#ifdef WK_STORE_TEST_HOOKS
    if (InjectedOpenFault()) {
        if (const int rc = InjectedOpenFault()(file)) {
            if (error) *error = sqlite3_errstr(rc);
            SqliteDatabase failed;
            failed.lastCode_ = rc & 0xff;
            return failed;
        }
    }
#endif
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails. The message lives in
        // it, so it is copied before the close; closing null does nothing.
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        SqliteDatabase failed;
        failed.lastCode_ = rc & 0xff;
        return failed;
    }
    // From here on result codes carry detail in their upper bits, so the methods mask with 0xff:
    // SQLITE_IOERR_READ, 266, is stored as 10, SQLITE_IOERR.
    sqlite3_extended_result_codes(db, 1);
    // The store's lock keeps other instances out, but an outside reader (the sqlite3
    // shell) may hold SQLite's lock for a moment; waiting briefly beats failing the write.
    sqlite3_busy_timeout(db, 3000);
    return SqliteDatabase(db);
}

SqliteDatabase SqliteDatabase::OpenMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return SqliteDatabase();
    }
    sqlite3_extended_result_codes(db, 1);
    return SqliteDatabase(db);
}

sqlite3* SqliteDatabase::Release() { return std::exchange(db_, nullptr); }

void SqliteDatabase::Close() {
    // Unfinalized statements do not make close_v2 fail; SQLite then frees the connection when the
    // last one goes.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

std::string SqliteDatabase::Message() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(lastCode_); }

bool SqliteDatabase::Exec(std::string_view sql, std::string* error) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        lastCode_ = rc & 0xff;
        if (error) *error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteDatabase::QueryText(std::string_view sql, std::string* answer, std::string* error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before finalize. SQL NULL and a
            // result without rows both give an empty answer and success; a failure leaves *answer
            // as it was.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *answer = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            answer->clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        lastCode_ = rc & 0xff;
        if (error) *error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

bool SqliteDatabase::QueryLines(std::string_view sql, std::vector<std::string>* lines, std::string* error) {
    lines->clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    // Resetting rc to SQLITE_OK in the body lets the loop step again. Two rows run as ROW, ROW,
    // DONE, giving two lines and success; an error midway keeps the lines gathered so far.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        lines->emplace_back(text ? text : "");
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) {
        lastCode_ = rc & 0xff;
        if (error) *error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

// Taking a raw handle lets this serve a connection already given away by Release. A database not
// in write-ahead mode also yields true.
bool SqliteDatabase::FoldLog(sqlite3* db) {
    return sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::Copy(SqliteDatabase& source, SqliteDatabase& destination, std::string* error) {
    sqlite3_backup* backup = sqlite3_backup_init(destination.db_, "main", source.db_, "main");
    if (!backup) {
        destination.lastCode_ = sqlite3_errcode(destination.db_) & 0xff;
        if (error) *error = sqlite3_errmsg(destination.db_);
        return false;
    }
    // One step copies everything: the store is small and nothing else writes meanwhile.
    const int stepRc = sqlite3_backup_step(backup, -1);
    // finish must follow even a failed step, since it frees the backup. It reports no error for a
    // busy or locked step, so both codes are tested: step 5 (SQLITE_BUSY) with finish 0 gives rc
    // 5.
    const int finishRc = sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE || finishRc != SQLITE_OK) {
        const int rc = stepRc != SQLITE_DONE ? stepRc : finishRc;
        destination.lastCode_ = rc & 0xff;
        if (error) *error = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

}  // namespace wk
