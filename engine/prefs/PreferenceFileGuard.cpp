#include "engine/prefs/PreferenceFileGuard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/prefs/PreferenceSalvage.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStepHook.h"
#include "engine/prefs/SqliteDatabase.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

// SQLite reads anything shorter than its 100-byte header as a new, empty database.
constexpr std::uintmax_t kDatabaseHeaderSize = 100;
// Integrity messages are joined into the one log line; past this they say nothing new.
constexpr size_t kLongestReason = 400;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Data written before a rename must be on disk before the rename is, or a power cut could
// leave the new name pointing at an empty file.
void SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A rename is durable once the folder holding it is synced.
void SyncFolder(const fs::path& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Local time of the repair, so the name tells the player when the damage was found.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(LocalClock::Current().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside dbFile for something found damaged now, not yet taken by an earlier one
// (two repairs within one second must not overwrite the first).
fs::path UniqueAsideName(const fs::path& dbFile, const char* suffix) {
    const fs::path base = WithSuffix(PreferenceFileGuard::DamagedFilePrefixFor(dbFile), Timestamp().c_str());
    fs::path target = base;
    for (int n = 2;
         fs::exists(WithSuffix(target, suffix)) || fs::exists(target) || fs::exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, ("-" + std::to_string(n)).c_str());
    }
    return WithSuffix(target, suffix);
}

// The journals belong to the file they were written for (they may hold its newest pages)
// and follow it to target; an empty one holds nothing and is simply dropped.
void MoveJournals(const fs::path& dbFile, const fs::path& target) {
    std::error_code ec;
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(dbFile, journal);
        const auto size = fs::file_size(from, ec);
        if (ec) continue;
        if (size > 0) fs::rename(from, WithSuffix(target, journal), ec);
        if (size == 0 || ec) RemoveQuietly(from);
    }
    RemoveQuietly(WithSuffix(dbFile, "-shm"));
}

// Messages of a check, joined into one line: a log line is one line.
std::string OneLine(const std::vector<std::string>& parts) {
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty()) line += "; ";
        for (const char c : part) line += (c == '\n' || c == '\r') ? ' ' : c;
        if (line.size() > kLongestReason) {
            line.resize(kLongestReason);
            line += "...";
            break;
        }
    }
    return line;
}

// Copies the backup to `restoring` and syncs it. False with *problem when there is no
// usable backup.
bool CopyBackup(const fs::path& backup, const fs::path& restoring, std::string* problem) {
    if (!fs::exists(backup)) {
        *problem = "no backup to restore";
        return false;
    }
    std::string error;
    bool holdsTable = false;
    SqliteDatabase source = SqliteDatabase::Open(backup, false, &error);
    if (source.IsOpen() &&
        PreferenceFileGuard::Check(source, &error, &holdsTable) != PreferenceFileGuard::Verdict::Sound) {
        source.Close();
    }
    if (!source.IsOpen()) {
        *problem = "the backup is unusable too (" + OneLine({error}) + ")";
        return false;
    }
    if (!holdsTable) {
        *problem = "the backup holds no preferences";
        return false;
    }
    RemoveQuietly(restoring);
    RemoveQuietly(WithSuffix(restoring, "-journal"));
    bool copied = false;
    {
        SqliteDatabase destination = SqliteDatabase::Open(restoring, true, &error);
        copied = destination.IsOpen() && SqliteDatabase::Copy(source, destination, &error);
    }
    if (!copied) {
        RemoveQuietly(restoring);
        RemoveQuietly(WithSuffix(restoring, "-journal"));
        *problem = "the backup could not be copied (" + error + ")";
        return false;
    }
    SyncFile(restoring);
    return true;
}

}  // namespace

fs::path PreferenceFileGuard::BackupFileFor(const fs::path& dbFile) { return WithSuffix(dbFile, ".bak"); }

fs::path PreferenceFileGuard::DamagedFilePrefixFor(const fs::path& dbFile) { return WithSuffix(dbFile, ".damaged-"); }

PreferenceFileGuard::Verdict PreferenceFileGuard::VerdictFor(int sqliteCode) {
    // These say nothing about the file's content: another process holds it, the machine
    // is short of memory or disk, or the disk failed. Moving the file aside would not help.
    switch (sqliteCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        // Permissions: the file is fine, the game may not use it (or its log index).
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return Verdict::Unusable;
        default:
            // Anything else (not a database, corrupt, a format this SQLite cannot read)
            // means the file cannot be read as the store.
            return Verdict::Damaged;
    }
}

PreferenceFileGuard::Verdict PreferenceFileGuard::ExamineFile(const fs::path& dbFile, std::string* reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(dbFile, ec);
    if (!fs::exists(status)) return Verdict::Sound;  // a first launch: created fresh
    if (!fs::is_regular_file(status)) {
        if (reason) *reason = "it is not a regular file";
        return Verdict::Unusable;
    }
    const std::uintmax_t size = fs::file_size(dbFile, ec);
    if (!ec && size < kDatabaseHeaderSize) {
        if (reason) {
            *reason = "it is " + std::to_string(size) + " byte" + (size == 1 ? "" : "s") +
                      " long, shorter than a database header";
        }
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

PreferenceFileGuard::Verdict PreferenceFileGuard::Check(SqliteDatabase& db, std::string* reason, bool* holdsTable) {
    if (holdsTable) *holdsTable = false;
    std::vector<std::string> lines;
    std::string error;
    // quick_check reads every page but skips the costly index cross-checks; the store is
    // small, so this stays well under a frame at launch.
    if (!db.QueryLines("PRAGMA quick_check(20)", &lines, &error)) {
        if (reason) *reason = OneLine({error});
        return VerdictFor(db.LastCode());
    }
    if (lines != std::vector<std::string>{"ok"}) {
        if (reason) *reason = "integrity check failed: " + OneLine(lines);
        return Verdict::Damaged;
    }
    // A header that names a newer write format opens for reading only: no write would land.
    if (sqlite3_db_readonly(db.Handle(), "main") == 1) {
        if (reason) *reason = "its header allows reading only";
        return Verdict::Damaged;
    }
    // Exactly our table, exactly as we define it: an edited definition (a changed CHECK
    // list, another table, a trigger) would turn writes away or change them.
    if (!db.QueryLines("SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_schema", &lines, &error)) {
        if (reason) *reason = OneLine({error});
        return VerdictFor(db.LastCode());
    }
    if (lines.empty()) return Verdict::Sound;
    const std::string ours =
        std::string("table ") + PreferenceSchema::kTableName + ": " + PreferenceSchema::StoredDefinition();
    if (lines != std::vector<std::string>{ours}) {
        if (reason) *reason = "its table definitions are not the store's: " + OneLine(lines);
        return Verdict::Damaged;
    }
    if (holdsTable) *holdsTable = true;
    return Verdict::Sound;
}

PreferenceFileGuard::BackupState PreferenceFileGuard::ExamineBackup(const fs::path& dbFile, std::string* reason) {
    const fs::path backup = BackupFileFor(dbFile);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(backup, ec))) return BackupState::Missing;
    switch (ExamineFile(backup, reason)) {
        case Verdict::Damaged: return BackupState::Damaged;
        case Verdict::Unusable: return BackupState::Unusable;
        case Verdict::Sound: break;
    }
    SqliteDatabase db = SqliteDatabase::Open(backup, false, reason);
    if (!db.IsOpen()) {
        return VerdictFor(db.LastCode()) == Verdict::Unusable ? BackupState::Unusable : BackupState::Damaged;
    }
    bool holdsTable = false;
    switch (Check(db, reason, &holdsTable)) {
        case Verdict::Damaged: return BackupState::Damaged;
        case Verdict::Unusable: return BackupState::Unusable;
        case Verdict::Sound: break;
    }
    if (holdsTable) return BackupState::Sound;
    // Every backup the store takes holds its table: one without it lost it (a dropped
    // table leaves its rows on free pages), so it is kept like any damaged backup.
    *reason = "it holds no preferences";
    return BackupState::Damaged;
}

std::string PreferenceFileGuard::BackupTime(const fs::path& dbFile) {
    std::error_code ec;
    const auto written = fs::last_write_time(BackupFileFor(dbFile), ec);
    if (ec) return {};
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool PreferenceFileGuard::TakeBackup(SqliteDatabase& db, const fs::path& dbFile, std::string* error) {
    const fs::path backup = BackupFileFor(dbFile);
    const fs::path temporary = WithSuffix(backup, ".tmp");
    RemoveQuietly(temporary);
    RemoveQuietly(WithSuffix(temporary, "-journal"));
    {
        SqliteDatabase copy = SqliteDatabase::Open(temporary, true, error);
        if (!copy.IsOpen()) return false;
        if (!SqliteDatabase::Copy(db, copy, error)) {
            copy.Close();
            RemoveQuietly(temporary);
            return false;
        }
        // The copied header still says WAL; turning it back into a plain rollback-journal
        // file makes the backup one self-contained file.
        std::string mode;
        if (!copy.QueryText("PRAGMA journal_mode=DELETE", &mode, error)) {
            copy.Close();
            RemoveQuietly(temporary);
            return false;
        }
    }
    SyncFile(temporary);
    PreferenceStepHook::Reached(PreferenceStepHook::kBackup);
    std::error_code ec;
    fs::rename(temporary, backup, ec);
    if (ec) {
        if (error) *error = ec.message();
        RemoveQuietly(temporary);
        return false;
    }
    SyncFolder(backup);
    return true;
}

std::optional<fs::path> PreferenceFileGuard::MoveAside(const fs::path& dbFile, std::string* error) {
    const fs::path target = UniqueAsideName(dbFile, "");
    std::error_code ec;
    fs::rename(dbFile, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    MoveJournals(dbFile, target);
    return target;
}

std::optional<fs::path> PreferenceFileGuard::CopyStateAside(const fs::path& dbFile, std::string* error) {
    const fs::path target = UniqueAsideName(dbFile, "");
    std::error_code ec;
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = WithSuffix(dbFile, suffix);
        if (!fs::is_regular_file(fs::symlink_status(from, ec))) continue;
        fs::copy_file(from, WithSuffix(target, suffix), ec);
        if (ec) {
            if (error) *error = ec.message();
            return std::nullopt;
        }
        SyncFile(WithSuffix(target, suffix));
    }
    SyncFolder(target);
    return target;
}

std::optional<fs::path> PreferenceFileGuard::MoveBackupAside(const fs::path& dbFile, std::string* error) {
    const fs::path backup = BackupFileFor(dbFile);
    const fs::path target = UniqueAsideName(dbFile, ".bak");
    std::error_code ec;
    fs::rename(backup, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    SyncFolder(target);
    return target;
}

std::optional<fs::path> PreferenceFileGuard::CopyAside(const fs::path& file, const fs::path& dbFile, const char* suffix,
                                                       std::string* error) {
    const fs::path target = UniqueAsideName(dbFile, suffix);
    std::error_code ec;
    fs::copy_file(file, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    SyncFile(target);
    SyncFolder(target);
    return target;
}

namespace {

std::string Keys(size_t n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); }

// The damaged file keeps its place until the new copy replaces it: it is linked to its
// aside name first, so a kill at any step leaves it readable under one name or both.
std::optional<fs::path> KeepAside(const fs::path& dbFile, std::string* error) {
    const fs::path target = UniqueAsideName(dbFile, "");
    if (::link(dbFile.c_str(), target.c_str()) != 0) return PreferenceFileGuard::MoveAside(dbFile, error);
    MoveJournals(dbFile, target);
    return target;
}

}  // namespace

bool PreferenceFileGuard::Repair(const fs::path& dbFile, BackupState backup, std::string* note, std::string* notice) {
    const fs::path restoring = WithSuffix(dbFile, ".restoring");
    const fs::path scratch = WithSuffix(dbFile, ".salvage");
    const fs::path backupFile = BackupFileFor(dbFile);
    const std::string backupTime = BackupTime(dbFile);
    const std::string ofTime = backupTime.empty() ? std::string() : " of " + backupTime;
    const bool hadFile = fs::exists(fs::symlink_status(dbFile));

    // The damaged file first: when a mended copy checks sound it is newer than any backup.
    PreferenceSalvage::Result fromFile;
    if (hadFile) fromFile = PreferenceSalvage::Read(dbFile, scratch);
    std::string what;
    std::string problem;
    bool built = false;
    if (fromFile.complete && !fromFile.rows.empty()) {
        built = PreferenceSalvage::WriteStore(fromFile.rows, restoring, &problem);
        what = "recovered all " + Keys(fromFile.rows.size()) + " from it" +
               (fromFile.mended.empty() ? "" : " after mending " + fromFile.mended);
        *notice = "Your save was damaged and has been mended; no progress was lost.";
    } else if (backup == BackupState::Sound) {
        // The backup is only read here; it stays as it is until a later launch finds the
        // restored store sound.
        built = CopyBackup(backupFile, restoring, &problem);
        what = "restored the backup " + backupFile.string() + ofTime;
        *notice = "Your save was damaged and has been restored from its backup" + ofTime +
                  "; progress since then could not be recovered.";
    }
    if (!built) {
        PreferenceSalvage::Result fromBackup;
        if (backup == BackupState::Damaged) fromBackup = PreferenceSalvage::Read(backupFile, scratch);
        if (problem.empty()) {
            problem = backup == BackupState::Missing ? "no backup to restore"
                      : backup == BackupState::Empty ? "the backup holds no preferences"
                                                     : "the backup is unusable too";
        }
        std::vector<PreferenceSalvage::Row> rows;
        if (fromBackup.complete && fromBackup.rows.size() >= fromFile.rows.size()) {
            rows = fromBackup.rows;
            what = problem + ", but all " + Keys(rows.size()) + " of the backup" + ofTime + " were recovered" +
                   (fromBackup.mended.empty() ? "" : " after mending " + fromBackup.mended);
            *notice = "Your save was damaged and has been restored from its backup" + ofTime +
                      "; progress since then could not be recovered.";
        } else {
            rows = PreferenceSalvage::Merge(fromFile.rows, fromBackup.rows);
            if (!rows.empty()) {
                what = problem + "; read back " + Keys(fromFile.rows.size()) + " from the damaged file and " +
                       Keys(fromBackup.rows.size()) + " from the backup (" + Keys(rows.size()) +
                       " in all); keys on unreadable pages could not be recovered";
                *notice = "Your save was damaged and could only be read in part: " + Keys(rows.size()) +
                          " of progress were recovered, the rest could not be.";
            } else {
                what = "started a fresh store: " + problem + "; nothing could be read back from the damaged " +
                       (backup == BackupState::Damaged ? "files" : "file");
                *notice =
                    "Your save could not be read and no backup could be used, so the game starts afresh; "
                    "the damaged files are kept beside the save.";
            }
        }
        problem.clear();
        built = PreferenceSalvage::WriteStore(rows, restoring, &problem);
        if (!built) {
            RemoveQuietly(restoring);
            *note = "cannot write a repaired copy (" + problem + "); nothing was moved";
            return false;
        }
    }
    SyncFile(restoring);
    PreferenceStepHook::Reached(PreferenceStepHook::kRepairCopied);

    std::string done;
    if (hadFile) {
        std::string moveError;
        const auto aside = KeepAside(dbFile, &moveError);
        if (!aside) {
            RemoveQuietly(restoring);
            *note = "cannot be moved aside: " + moveError;
            return false;
        }
        done = "kept it as " + aside->string() + " and ";
    } else {
        // A kill between keeping a damaged file aside and restoring may leave its log here;
        // it must not be read into the restored copy.
        const bool orphans = fs::exists(WithSuffix(dbFile, "-wal")) || fs::exists(WithSuffix(dbFile, "-journal"));
        if (orphans) {
            const fs::path target = UniqueAsideName(dbFile, "");
            MoveJournals(dbFile, target);
            done = "kept its left-over journal as " + target.string() + "-wal and ";
        }
    }
    SyncFolder(dbFile);
    PreferenceStepHook::Reached(PreferenceStepHook::kRepairMovedAside);

    std::error_code ec;
    fs::rename(restoring, dbFile, ec);
    if (ec) {
        RemoveQuietly(restoring);
        *note = done + "could not put the repaired copy in place (" + ec.message() + ")";
        return false;
    }
    SyncFolder(dbFile);
    PreferenceStepHook::Reached(PreferenceStepHook::kRepairRestored);
    // Only now, with the repaired copy in place, may a damaged backup leave its name; it is
    // kept, never overwritten, since it may hold what nothing else does.
    if (backup == BackupState::Damaged) {
        std::string moveError;
        const auto aside = MoveBackupAside(dbFile, &moveError);
        what += aside ? "; kept the damaged backup as " + aside->string()
                      : "; could not move the damaged backup aside (" + moveError + ")";
    }
    *note = done + what;
    return true;
}

}  // namespace wk
