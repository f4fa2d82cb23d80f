// PreferenceFileGuard: keeps the preference file trustworthy from one launch to the next.
// At each open the file (and a left-over write-ahead log) is checked, a known-good copy is
// taken beside it, and a file found damaged is moved aside (never deleted: it may still
// hold something worth recovering by hand) and the copy put back in its place. Every step
// is safe against a kill: files are written under temporary names, synced and renamed,
// and the backup is only ever replaced by a store that was found sound.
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
        Damaged,   // cannot be read as the store: repair it
        Unusable,  // could not be examined (busy, out of memory, I/O error, not a file): leave it alone
    };

    // Looks at the file before SQLite does: what SQLite would take for an empty database
    // (a file shorter than a database header) is damage, and only regular files are ours.
    static Verdict ExamineFile(const std::filesystem::path& dbFile, std::string* reason);
    // Examines an open connection's database without changing it. *holdsTable (if given)
    // tells whether the store's table is there; a sound file may hold no table yet.
    static Verdict Check(SqliteDatabase& db, std::string* reason, bool* holdsTable = nullptr);
    // Maps a failed call's result code to a verdict.
    static Verdict VerdictFor(int sqliteCode);

    // True when a backup exists beside dbFile and holds the store's table.
    static bool BackupHoldsStore(const std::filesystem::path& dbFile);

    // Writes a copy of db next to dbFile. The copy is built under a temporary name, synced
    // and renamed over the old one, so a crash midway leaves the previous copy intact.
    static bool TakeBackup(SqliteDatabase& db, const std::filesystem::path& dbFile, std::string* error);

    // Puts the backup in the place of a damaged or missing dbFile: the backup is copied to
    // a temporary file and synced, the damaged file (if any) moved aside, the copy renamed
    // into place. With no usable backup the damaged file is still moved aside and the store
    // starts fresh. *note says what was done, for the open's one log line. False when the
    // damaged file cannot be moved aside (the folder is not usable).
    static bool Repair(const std::filesystem::path& dbFile, std::string* note);

    // Renames dbFile (and its journal files) to a unique timestamped name; returns that name.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& dbFile, std::string* error);
    // Copies a file to a unique timestamped name beside dbFile ending in suffix.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                                          const std::filesystem::path& dbFile, const char* suffix,
                                                          std::string* error);

    static std::filesystem::path BackupFileFor(const std::filesystem::path& dbFile);
    static std::filesystem::path DamagedFilePrefixFor(const std::filesystem::path& dbFile);
};

}  // namespace wk
