// PreferenceStore::Open and what it does before a store is handed out: the lock, the look
// at every path, the left-over log, the backup, repair, and the launch backup.
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceFileGuard.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStepHook.h"
#include "engine/prefs/SessionMarker.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/StoreFileAccess.h"
#include "engine/prefs/WriteAheadLogCheck.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using Verdict = PreferenceFileGuard::Verdict;
using BackupState = PreferenceFileGuard::BackupState;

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

// Journal mode, sync level, the table, and proof that this process may write here.
// *readOnly tells a file the game may not write from a failure of the file itself.
bool Configure(SqliteDatabase& db, std::string* error, bool* readOnly) {
    *readOnly = sqlite3_db_readonly(db.Handle(), "main") == 1;
    if (*readOnly) {
        *error = "the file can only be read (a read-only file, folder or disk)";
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
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    bool holdsTable = false;
};

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

bool HasJournal(const fs::path& dbFile) {
    return Exists(WithSuffix(dbFile, "-wal")) || Exists(WithSuffix(dbFile, "-journal"));
}

// A log left by a killed writer is read before any connection opens the file: what SQLite
// would drop silently is said, and the file and its log are kept as found for recovery by
// hand. Three ways to lose writes: a damaged frame with commits behind it, a log cut short
// of what its index says was committed, and a log gone while the last session never closed.
void CheckLeftOverLog(const fs::path& dbFile, const std::optional<std::string>& session,
                      std::vector<std::string>* findings, std::vector<std::string>* notices) {
    const fs::path log = WithSuffix(dbFile, "-wal");
    const bool logExists = Exists(log);
    const WriteAheadLogCheck::Report report =
        logExists ? WriteAheadLogCheck::ExamineFile(log) : WriteAheadLogCheck::Report{};
    const WriteAheadLogCheck::Index index = WriteAheadLogCheck::ExamineIndexFile(WithSuffix(dbFile, "-shm"));
    std::string why;
    std::string kept;
    if (report.damaged) {
        why = "is damaged (" + report.reason + ")";
        kept = std::to_string(report.goodFrames) + " of " + std::to_string(report.frames) + " frames are read back";
    } else if (std::string cut = WriteAheadLogCheck::CompareWithIndex(report, logExists, index); !cut.empty()) {
        why = std::move(cut);
        kept = std::to_string(report.committedFrames) + " of " + std::to_string(index.committedFrames) +
               " committed frames are read back";
    } else if (!logExists && session && Exists(dbFile)) {
        why = "is gone, though the session opened " + *session + " never closed";
        kept = "writes since " + *session + " may be missing";
    }
    if (why.empty()) return;
    std::string copyError;
    const auto copy = PreferenceFileGuard::CopyStateAside(dbFile, &copyError);
    findings->push_back(Str() << "Preference log " << log.string() << " " << why << "; "
                              << (copy ? "kept the file and what is left of its log as " + copy->string() +
                                             (logExists ? " and " + copy->string() + "-wal" : "")
                                       : "could not keep a copy: " + copyError)
                              << "; recent writes may be lost (" << kept << ")");
    notices->push_back("The most recent progress" + (session ? " (since " + *session + ")" : std::string()) +
                       " may have been lost: the save's log was damaged.");
}

std::string Join(const std::vector<std::string>& parts, const char* between) {
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : between) + part;
    return line;
}

Attempt OpenAndCheck(const fs::path& file) {
    Attempt attempt;
    attempt.verdict = PreferenceFileGuard::ExamineFile(file, &attempt.reason);
    if (attempt.verdict != Verdict::Sound) return attempt;
    attempt.db = SqliteDatabase::Open(file, true, &attempt.reason);
    if (!attempt.db.IsOpen()) {
        attempt.verdict = PreferenceFileGuard::VerdictFor(attempt.db.LastCode());
        return attempt;
    }
    // A file found damaged is kept exactly as found, log included: closing must not
    // checkpoint the log into it.
    sqlite3_db_config(attempt.db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    attempt.verdict = PreferenceFileGuard::Check(attempt.db, &attempt.reason, &attempt.holdsTable);
    if (attempt.verdict == Verdict::Sound) {
        sqlite3_db_config(attempt.db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return attempt;
}

// Configures a sound attempt; a failure becomes its verdict. *readOnly as for Configure.
void ConfigureAttempt(Attempt* attempt, bool* readOnly) {
    std::string configureError;
    if (!Configure(attempt->db, &configureError, readOnly)) {
        attempt->verdict = *readOnly ? Verdict::Unusable : PreferenceFileGuard::VerdictFor(attempt->db.LastCode());
        attempt->reason = configureError;
    }
}

PreferenceStore::OpenProblem ProblemFor(StoreFileAccess::Problem problem) {
    return problem == StoreFileAccess::Problem::NotAFile ? PreferenceStore::OpenProblem::NotAFile
                                                         : PreferenceStore::OpenProblem::NotPermitted;
}

}  // namespace

fs::path PreferenceStore::BackupFileFor(const fs::path& dbFile) { return PreferenceFileGuard::BackupFileFor(dbFile); }

fs::path PreferenceStore::DamagedFilePrefixFor(const fs::path& dbFile) {
    return PreferenceFileGuard::DamagedFilePrefixFor(dbFile);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dbFile, std::string* error,
                                                       OpenProblem* problem) {
    std::vector<std::string> findings;
    std::vector<std::string> notices;
    if (problem) *problem = OpenProblem::None;
    // Whatever was found before the failure is still said: a copy may have been kept.
    auto fail = [&](OpenProblem kind, std::string text) -> std::unique_ptr<PreferenceStore> {
        if (!findings.empty()) Log::Warning(Join(findings, "; "));
        if (error) *error = std::move(text);
        if (problem) *problem = kind;
        return nullptr;
    };
    const fs::path folder = dbFile.has_parent_path() ? dbFile.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        return fail(ec ? OpenProblem::NotPermitted : OpenProblem::NotAFile,
                    Str() << "cannot create the data folder " << folder.string() << ": "
                          << (ec ? ec.message() : "a file of that name is in the way"));
    }
    std::string why;
    if (const auto access = StoreFileAccess::CheckFolder(folder, &why); access != StoreFileAccess::Problem::None) {
        return fail(ProblemFor(access), why);
    }
    if (const auto access = StoreFileAccess::CheckPaths(dbFile, &why); access != StoreFileAccess::Problem::None) {
        return fail(ProblemFor(access), why);
    }
    StoreLock lock;
    switch (StoreLock::Take(StoreFileAccess::LockFileFor(dbFile), &lock, &why)) {
        case StoreLock::Result::Taken: break;
        case StoreLock::Result::HeldElsewhere: return fail(OpenProblem::AlreadyRunning, why);
        case StoreLock::Result::Failed: return fail(OpenProblem::Unusable, why);
    }

    PreferenceStepHook::Reached(PreferenceStepHook::kOpen);
    const std::optional<std::string> session = SessionMarker::Read(dbFile);
    CheckLeftOverLog(dbFile, session, &findings, &notices);
    std::string backupReason;
    const BackupState backup = PreferenceFileGuard::ExamineBackup(dbFile, &backupReason);
    if (backup == BackupState::Unusable) {
        return fail(OpenProblem::Unusable, Str()
                                               << "cannot read the preference backup " << BackupFileFor(dbFile).string()
                                               << ": " << backupReason << "; nothing was moved or restored");
    }
    auto unusable = [&](const Attempt& attempt, bool readOnly) {
        return fail(readOnly ? OpenProblem::NotPermitted : OpenProblem::Unusable,
                    Str() << "cannot use the preference file " << dbFile.string() << ": " << attempt.reason
                          << "; nothing was moved or restored");
    };

    // No file beside a backup (or beside a left-over log, or after a session that never
    // closed) is not a first launch: a repair was cut short, or the file was lost.
    // Starting fresh would put an empty store where progress was.
    Attempt attempt;
    std::string damage;
    bool readOnly = false;
    const bool firstLaunch = !Exists(dbFile) && backup == BackupState::Missing && !HasJournal(dbFile) && !session;
    if (!Exists(dbFile) && !firstLaunch) {
        damage = "was missing";
    } else {
        attempt = OpenAndCheck(dbFile);
        if (attempt.verdict == Verdict::Sound && !attempt.holdsTable &&
            (backup == BackupState::Sound || backup == BackupState::Damaged)) {
            attempt.verdict = Verdict::Damaged;
            attempt.reason = backup == BackupState::Sound ? "it holds no preferences while its backup does"
                                                          : "it holds no preferences while its damaged backup may";
        }
        if (attempt.verdict == Verdict::Sound) ConfigureAttempt(&attempt, &readOnly);
        if (attempt.verdict == Verdict::Unusable) return unusable(attempt, readOnly);
        if (attempt.verdict == Verdict::Damaged) damage = "was damaged (" + attempt.reason + ")";
    }
    if (!damage.empty()) {
        attempt.db.Close();
        std::string note;
        std::string notice;
        if (!PreferenceFileGuard::Repair(dbFile, backup, &note, &notice)) {
            return fail(OpenProblem::Unusable,
                        Str() << "the preference file " << dbFile.string() << " " << damage << " and " << note);
        }
        findings.push_back("Preference file " + dbFile.string() + " " + damage + "; " + note);
        notices.push_back(notice);
        attempt = OpenAndCheck(dbFile);
        if (attempt.verdict == Verdict::Sound) ConfigureAttempt(&attempt, &readOnly);
    } else if (backup == BackupState::Damaged) {
        // The store is sound and holds the progress; the damaged backup is kept beside it
        // rather than overwritten by the launch backup below.
        std::string moveError;
        const auto aside = PreferenceFileGuard::MoveBackupAside(dbFile, &moveError);
        if (!aside) {
            return fail(OpenProblem::Unusable, Str() << "the preference backup " << BackupFileFor(dbFile).string()
                                                     << " is damaged (" << backupReason
                                                     << ") and cannot be moved aside: " << moveError);
        }
        findings.push_back("Preference backup " + BackupFileFor(dbFile).string() + " was damaged (" + backupReason +
                           "); kept it as " + aside->string() + " and took a new backup of the store");
    }
    if (attempt.verdict != Verdict::Sound) return unusable(attempt, readOnly);
    if (!findings.empty()) Log::Warning(Join(findings, "; "));
    findings.clear();

    // Only now is the store known good, so only now may it replace the backup.
    std::string backupError;
    if (!PreferenceFileGuard::TakeBackup(attempt.db, dbFile, &backupError)) {
        // Not fatal: the store itself is sound; only the safety copy is stale.
        Log::Warning(Str() << "Could not refresh the preference backup " << BackupFileFor(dbFile).string() << " ("
                           << backupError << "); the previous backup, if any, is kept");
    }
    PreferenceStepHook::Reached(PreferenceStepHook::kCheckpoint);
    SqliteDatabase::FoldLog(attempt.db.Handle());
    std::string markerError;
    if (!SessionMarker::Write(dbFile, &markerError)) {
        Log::Warning(Str() << "Could not mark the preference store open (" << markerError
                           << "); a log lost after a crash would not be noticed");
    }

    std::unique_ptr<PreferenceStore> store(new PreferenceStore(attempt.db.Release(), dbFile));
    store->lock_ = std::move(lock);
    store->repairNotice_ = Join(notices, " ");
    std::string prepareError;
    if (!store->PrepareStatements(&prepareError)) {
        return fail(OpenProblem::Unusable,
                    Str() << "cannot use the preference file " << dbFile.string() << ": " << prepareError);
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInDataFolder(const std::filesystem::path& overrideDir,
                                                                   std::string* error, OpenProblem* problem) {
    const std::filesystem::path folder = DataFolder::Resolve(overrideDir);
    if (problem) *problem = OpenProblem::None;
    if (!DataFolder::Ensure(folder, error)) {
        if (problem) *problem = OpenProblem::NotPermitted;
        return nullptr;
    }
    DataFolder::SetCurrent(folder);
    return Open(DataFolder::PreferenceFile(folder), error, problem);
}

}  // namespace wk
