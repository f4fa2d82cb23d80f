// PreferenceFileGuard: keeps the preference file trustworthy from one launch to the next.
// At each open the file (and a left-over write-ahead log) is checked, a known-good copy is
// taken beside it, and a file found damaged is kept aside (never deleted: it may still
// hold something worth recovering by hand) and the best copy put back in its place: the
// damaged file itself when a mended copy of it checks sound, else the backup, else every
// key that could be read back from either. Every step is safe against a kill: files are
// written under temporary names, synced and renamed, and a file that holds progress is
// only ever replaced by a copy found sound (a damaged backup is kept aside, not overwritten).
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

    enum class BackupState {
        Missing,
        Sound,     // checks sound and holds the store's table
        Empty,     // checks sound but holds no table: nothing to lose
        Damaged,   // holds (or may hold) progress but cannot be used as it is
        Unusable,  // could not be examined (I/O error, busy): leave everything alone
    };
    // Looks at the backup beside dbFile; *reason says what is wrong when it is not Sound.
    static BackupState ExamineBackup(const std::filesystem::path& dbFile, std::string* reason);

    // Writes a copy of db next to dbFile. The copy is built under a temporary name, synced
    // and renamed over the old one, so a crash midway leaves the previous copy intact.
    static bool TakeBackup(SqliteDatabase& db, const std::filesystem::path& dbFile, std::string* error);

    // Puts the best copy in the place of a damaged or missing dbFile. It is built under a
    // temporary name and synced; the damaged file (if any) is then kept aside under a
    // timestamped name, the copy renamed into place, and a damaged backup kept aside too.
    // *note says what was done and what could not be recovered, for the open's one log
    // line; *notice says the same for the player. False when the damaged file cannot be
    // kept aside (the folder is not usable).
    static bool Repair(const std::filesystem::path& dbFile, BackupState backup, std::string* note, std::string* notice);

    // Renames dbFile (and its journal files) to a unique timestamped name; returns that name.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& dbFile, std::string* error);
    // Copies dbFile and its log (as they are) to a unique timestamped name; returns it.
    static std::optional<std::filesystem::path> CopyStateAside(const std::filesystem::path& dbFile, std::string* error);
    // Renames a damaged backup of dbFile to a unique timestamped name ending in ".bak".
    static std::optional<std::filesystem::path> MoveBackupAside(const std::filesystem::path& dbFile,
                                                                std::string* error);
    // The backup's last change in local time ("2026-01-02 10:11"), empty when there is none.
    static std::string BackupTime(const std::filesystem::path& dbFile);
    // Copies a file to a unique timestamped name beside dbFile ending in suffix.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                                          const std::filesystem::path& dbFile, const char* suffix,
                                                          std::string* error);

    static std::filesystem::path BackupFileFor(const std::filesystem::path& dbFile);
    static std::filesystem::path DamagedFilePrefixFor(const std::filesystem::path& dbFile);
};

}  // namespace wk
