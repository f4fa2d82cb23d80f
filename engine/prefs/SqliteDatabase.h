// SqliteDatabase: owns one SQLite connection and closes it however the owner leaves.
// Kept to what the preference store needs: open, run fixed statements, copy a whole
// database with the online backup API.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace wk {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens read-write, creating the file when create is set. On failure the returned
    // object is closed and *error says why. The result code is kept in LastCode().
    static SqliteDatabase Open(const std::filesystem::path& file, bool create, std::string* error);
    static SqliteDatabase OpenMemory();

#ifdef WK_STORE_TEST_HOOKS
    // Makes Open fail with the SQLite result code returned for a file (0: open as usual),
    // so tests can meet a disk error, a busy or full disk. Empty restores the real open.
    using OpenFault = std::function<int(const std::filesystem::path&)>;
    static void SetOpenFaultForTesting(OpenFault fault);
#endif

    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    // Hands the connection to a new owner; this object is closed afterwards.
    sqlite3* Release();
    void Close();

    // Runs statements with no parameters (pragmas, schema). Returns false with *error set.
    bool Exec(std::string_view sql, std::string* error);
    // Runs a statement that answers with one text value (e.g. a pragma).
    bool QueryText(std::string_view sql, std::string* answer, std::string* error);
    // Runs a statement and collects the first column of every row it answers with.
    bool QueryLines(std::string_view sql, std::vector<std::string>* lines, std::string* error);

    // Replaces the whole content of destination with source's, page by page.
    static bool Copy(SqliteDatabase& source, SqliteDatabase& destination, std::string* error);

    // Copies all of db's write-ahead log into its file and empties the log. True when it all
    // went in (false: another connection was reading, or the disk failed).
    static bool FoldLog(sqlite3* db);

    // Primary result code of the last failed call (SQLITE_OK when none failed).
    int LastCode() const { return lastCode_; }
    std::string Message() const;

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
};

}  // namespace wk
