/*
 * Salvage works on a private copy of a damaged preference file and ends in a plain list of typed
 * rows. Read loads the file into memory, sets two header bytes, writes the result to a scratch
 * file and lets SQLite query that, collecting rows in a map keyed by preference key. Merge
 * combines two such lists, and WriteStore turns a list into a fresh database file. Failure shows
 * as fewer or no rows from Read, and as false from WriteStore.
 */
#include "engine/prefs/PreferenceSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>

#include "engine/prefs/PreferenceFileGuard.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/SqliteDatabase.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

// Header offsets: the write and read format versions (1 rollback journal, 2 write-ahead
// log). Any other value makes SQLite open the file for reading only, or not at all.
constexpr size_t kWriteVersion = 18;
constexpr size_t kReadVersion = 19;
// Read refuses anything shorter, which also keeps its indexing of bytes 18 and 19 in range.
constexpr size_t kHeaderSize = 100;

// A file that cannot be opened gives an empty string, which Read's size check turns into an empty
// result.
std::string ReadAll(const fs::path& file) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[16384];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// Buffered data may reach the disk only in fclose, so its result counts as well. It is called
// first in the return so that a short write still closes the file.
bool WriteAll(const fs::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// SQLite would take a left-over journal or log of the same name as belonging to the new file and
// might replay it. Files that do not exist are no error here.
void RemoveWithJournals(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::path p = file;
        p += suffix;
        fs::remove(p, ignored);
    }
}

// Reads rows in one direction until the first page that cannot be read.
void ReadRows(SqliteDatabase& db, const char* order, std::map<std::string, PreferenceSalvage::Row>* rows) {
    // The direction is pasted into the SQL as it stands, so callers must pass only a literal ASC
    // or DESC.
    const std::string sql = std::string("SELECT key, kind, value FROM prefs ORDER BY key ") + order;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Types are tested before any text is fetched, because sqlite3_column_text may convert the
        // value and the reported type then means nothing. This also rules out a null pointer from
        // a NULL column.
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT || sqlite3_column_type(statement, 1) != SQLITE_TEXT)
            continue;
        PreferenceSalvage::Row row;
        row.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        row.kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const int type = sqlite3_column_type(statement, 2);
        // Only what the store itself would write comes back.
        if (row.kind == "int" && type == SQLITE_INTEGER) {
            row.intValue = sqlite3_column_int64(statement, 2);
        } else if (row.kind == "float" && type == SQLITE_FLOAT) {
            row.floatValue = sqlite3_column_double(statement, 2);
        } else if (row.kind == "text" && type == SQLITE_TEXT) {
            row.textValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                                 static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
        } else {
            continue;
        }
        // emplace keeps a row already present, so a second pass over the same map adds only keys
        // the first pass did not reach.
        rows->emplace(row.key, std::move(row));
    }
    sqlite3_finalize(statement);
}

}  // namespace

PreferenceSalvage::Result PreferenceSalvage::Read(const fs::path& damaged, const fs::path& scratch) {
    Result result;
    std::string bytes = ReadAll(damaged);
    if (bytes.size() < kHeaderSize) return result;
    // The copy has no log beside it, so it is a plain rollback-journal file either way.
    const int writeVersion = static_cast<unsigned char>(bytes[kWriteVersion]);
    const int readVersion = static_cast<unsigned char>(bytes[kReadVersion]);
    if (writeVersion < 1 || writeVersion > 2 || readVersion < 1 || readVersion > 2) {
        result.mended =
            "its file-format version bytes (" + std::to_string(writeVersion) + ", " + std::to_string(readVersion) + ")";
    }
    bytes[kWriteVersion] = 1;
    bytes[kReadVersion] = 1;
    RemoveWithJournals(scratch);
    if (!WriteAll(scratch, bytes)) {
        RemoveWithJournals(scratch);
        return result;
    }
    {
        // This scope ends the connection's lifetime before the scratch files are removed below.
        std::string error;
        SqliteDatabase db = SqliteDatabase::Open(scratch, false, &error);
        if (db.IsOpen()) {
            bool holdsTable = false;
            // A sound verdict alone is not enough: a database without the table also passes, yet
            // holds no rows to bring back.
            result.complete =
                PreferenceFileGuard::Check(db, &error, &holdsTable) == PreferenceFileGuard::Verdict::Sound &&
                holdsTable;
            std::map<std::string, Row> rows;
            ReadRows(db, "ASC", &rows);
            // With keys a to f and c unreadable, the ascending pass yields a and b, and the
            // descending one f, e and d.
            if (!result.complete) ReadRows(db, "DESC", &rows);
            for (auto& [key, row] : rows) result.rows.push_back(std::move(row));
        }
    }
    RemoveWithJournals(scratch);
    if (!result.complete) result.mended.clear();
    return result;
}

std::vector<PreferenceSalvage::Row> PreferenceSalvage::Merge(const std::vector<Row>& first,
                                                             const std::vector<Row>& second) {
    // The second list goes in first so that the first overwrites it: {a=1} merged with {a=2, b=3}
    // gives a=1, b=3.
    std::map<std::string, Row> merged;
    for (const Row& row : second) merged[row.key] = row;
    for (const Row& row : first) merged[row.key] = row;
    std::vector<Row> rows;
    rows.reserve(merged.size());
    for (auto& [key, row] : merged) rows.push_back(std::move(row));
    return rows;
}

bool PreferenceSalvage::WriteStore(const std::vector<Row>& rows, const fs::path& target, std::string* error) {
    // Whatever stands at target is deleted, so it must never name a file still needed.
    RemoveWithJournals(target);
    SqliteDatabase db = SqliteDatabase::Open(target, true, error);
    if (!db.IsOpen() || !db.Exec(PreferenceSchema::CreateStatement(), error) || !db.Exec("BEGIN", error)) return false;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        *error = db.Message();
        return false;
    }
    bool ok = true;
    for (const Row& row : rows) {
        // SQLITE_STATIC makes SQLite use the row's own memory without copying, so rows must stay
        // unchanged until the statement has run.
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.kind.data(), static_cast<int>(row.kind.size()), SQLITE_STATIC);
        if (row.kind == "int") {
            sqlite3_bind_int64(insert, 3, row.intValue);
        } else if (row.kind == "float") {
            sqlite3_bind_double(insert, 3, row.floatValue);
        } else {
            sqlite3_bind_text(insert, 3, row.textValue.data(), static_cast<int>(row.textValue.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            *error = db.Message();
            ok = false;
            break;
        }
        // A stepped statement must be reset before it accepts new bindings. The old ones survive
        // the reset, but each round binds all three again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // After a failed insert the COMMIT is skipped, so no partial set of rows is committed.
    return ok && db.Exec("COMMIT", error);
}

}  // namespace wk
