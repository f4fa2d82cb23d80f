#include "engine/prefs/PreferenceFileGuard.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/LocalClock.h"
#include "engine/prefs/SqliteDatabase.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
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

}  // namespace

fs::path PreferenceFileGuard::BackupFileFor(const fs::path& dbFile) { return WithSuffix(dbFile, ".bak"); }

fs::path PreferenceFileGuard::DamagedFilePrefixFor(const fs::path& dbFile) { return WithSuffix(dbFile, ".damaged-"); }

PreferenceFileGuard::Verdict PreferenceFileGuard::VerdictFor(int sqliteCode) {
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::Unusable;
}

PreferenceFileGuard::Verdict PreferenceFileGuard::Check(SqliteDatabase& db, std::string* reason) {
    std::string answer;
    std::string error;
    // quick_check reads every page but skips the costly index cross-checks; the store is
    // small, so this stays well under a frame at launch.
    if (!db.QueryText("PRAGMA quick_check", &answer, &error)) {
        if (reason) *reason = error;
        return VerdictFor(db.LastCode());
    }
    if (answer != "ok") {
        if (reason) *reason = "integrity check failed: " + answer;
        return Verdict::Damaged;
    }
    // A database of some other layout is as unreadable to us as a damaged one.
    if (!db.QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &answer, &error)) {
        if (reason) *reason = error;
        return VerdictFor(db.LastCode());
    }
    if (answer != "0" && !db.QueryText("SELECT key, kind, value FROM prefs LIMIT 0", &answer, &error)) {
        if (reason) *reason = "unexpected table layout: " + error;
        return Verdict::Damaged;
    }
    return Verdict::Sound;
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
    std::error_code ec;
    fs::rename(temporary, backup, ec);
    if (ec) {
        if (error) *error = ec.message();
        RemoveQuietly(temporary);
        return false;
    }
    return true;
}

std::optional<fs::path> PreferenceFileGuard::MoveAside(const fs::path& dbFile, std::string* error) {
    const fs::path base = WithSuffix(DamagedFilePrefixFor(dbFile), Timestamp().c_str());
    fs::path target = base;
    // Two repairs within one second must not overwrite the first damaged file.
    for (int n = 2; fs::exists(target) || fs::exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, ("-" + std::to_string(n)).c_str());
    }
    std::error_code ec;
    fs::rename(dbFile, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    // The journals belong to the damaged file (they may hold its newest pages); an empty
    // one holds nothing and is simply dropped.
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(dbFile, journal);
        const auto size = fs::file_size(from, ec);
        if (ec) continue;
        if (size > 0) fs::rename(from, WithSuffix(target, journal), ec);
        if (size == 0 || ec) RemoveQuietly(from);
    }
    RemoveQuietly(WithSuffix(dbFile, "-shm"));
    return target;
}

bool PreferenceFileGuard::RestoreBackup(const fs::path& dbFile, std::string* reason) {
    const fs::path backup = BackupFileFor(dbFile);
    if (!fs::exists(backup)) {
        if (reason) *reason = "no backup to restore";
        return false;
    }
    std::string error;
    SqliteDatabase source = SqliteDatabase::Open(backup, false, &error);
    if (source.IsOpen() && Check(source, &error) != Verdict::Sound) source.Close();
    if (!source.IsOpen()) {
        if (reason) *reason = "the backup is unusable too (" + error + ")";
        return false;
    }
    bool copied = false;
    {
        SqliteDatabase destination = SqliteDatabase::Open(dbFile, true, &error);
        copied = destination.IsOpen() && SqliteDatabase::Copy(source, destination, &error);
    }
    if (!copied) {
        RemoveQuietly(dbFile);
        RemoveQuietly(WithSuffix(dbFile, "-journal"));
        if (reason) *reason = "the backup could not be copied (" + error + ")";
        return false;
    }
    return true;
}

}  // namespace wk
