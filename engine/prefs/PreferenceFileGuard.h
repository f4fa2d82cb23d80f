// PreferenceFileGuard: keeps the preference file trustworthy from one launch to the next.
// At each open the file is checked, a known-good copy is taken beside it, and a file found
// damaged is moved aside (never deleted: it may still hold something worth recovering by
// hand) before the copy is put back in its place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wk {

class SqliteDatabase;

class PreferenceFileGuard {
public:
    enum class Verdict {
        Sound,     // readable, consistent, and laid out as the store expects (or empty)
        Damaged,   // not a database, or corrupt: repair it
        Unusable,  // could not be examined (locked, I/O error): leave it alone
    };

    // Examines an open connection's database without changing it.
    static Verdict Check(SqliteDatabase& db, std::string* reason);
    // Maps a failed call's result code to a verdict.
    static Verdict VerdictFor(int sqliteCode);

    // Writes a copy of db next to dbFile. The copy is built under a temporary name and
    // renamed over the old one, so a crash midway leaves the previous copy intact.
    static bool TakeBackup(SqliteDatabase& db, const std::filesystem::path& dbFile, std::string* error);

    // Renames dbFile (and its journal files) to a unique timestamped name; returns that name.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& dbFile, std::string* error);

    // Rebuilds dbFile from its backup. False with *reason when there is no usable backup;
    // dbFile is then absent so the store starts fresh.
    static bool RestoreBackup(const std::filesystem::path& dbFile, std::string* reason);

    static std::filesystem::path BackupFileFor(const std::filesystem::path& dbFile);
    static std::filesystem::path DamagedFilePrefixFor(const std::filesystem::path& dbFile);
};

}  // namespace wk
