/*
 * Decides whether the store's folder and files can be used and words the refusal when they cannot.
 * PathsFor is the table that CheckPaths walks: each entry goes through CheckRegularOrAbsent, then
 * through Access if it asks for permissions. CheckFolder covers the directory itself. The checks
 * stop at the first problem and write it to *error, which must not be null.
 */
#include "engine/prefs/StoreFileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wk {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// AT_EACCESS asks for the effective user, the one that counts when files are opened; plain
// access() would ask for the real one. The result is 0 or the errno value that Describe later
// prints.
int RealAccess(const fs::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

#ifdef WK_STORE_TEST_HOOKS
StoreFileAccess::AccessCheck& InjectedAccess() {
    static StoreFileAccess::AccessCheck check;
    return check;
}
#endif

// An injected check answers for CheckFolder and CheckPaths alike, but the type tests still use the
// real lstat.
int Access(const fs::path& path, int mode) {
#ifdef WK_STORE_TEST_HOOKS
    if (InjectedAccess()) return InjectedAccess()(path, mode);
#endif
    return RealAccess(path, mode);
}

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// CheckFolder's W_OK | X_OK lacks R_OK, so it misses the first test and gets the folder wording;
// R_OK alone falls through to the last line.
std::string NeedText(int mode) {
    if ((mode & R_OK) && (mode & W_OK)) return "read and write";
    if (mode & W_OK) return (mode & X_OK) ? "write (create and rename files)" : "write";
    return "read";
}

std::string Describe(const fs::path& path, const struct stat& info, int need, int cause) {
    char modeText[8];
    // The mask drops the file type and keeps the permission and special bits: 0100644 prints as
    // 0644. That is four digits at most, so the buffer suffices.
    std::snprintf(modeText, sizeof modeText, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    std::string text = " " + path.string() + " (it needs " + NeedText(need) + " permission; mode " + modeText +
                       ", owner uid " + std::to_string(info.st_uid) + ", the game runs as uid " +
                       std::to_string(::geteuid()) + "): " + std::strerror(cause);
    if (cause == EROFS) text += " (the disk is mounted read-only)";
    return text + "; nothing was moved or restored";
}

}  // namespace

#ifdef WK_STORE_TEST_HOOKS
void StoreFileAccess::SetAccessCheckForTesting(AccessCheck check) { InjectedAccess() = std::move(check); }
#endif

// Replaces the extension where the other names append to it: prefs.db gives prefs.lock but
// prefs.db-wal. Stores in one folder that differ only in extension therefore share a lock.
fs::path StoreFileAccess::LockFileFor(const fs::path& dbFile) {
    fs::path lock = dbFile;
    lock.replace_extension(".lock");
    return lock;
}

std::vector<StoreFileAccess::StorePath> StoreFileAccess::PathsFor(const fs::path& dbFile) {
    const fs::path backup = WithSuffix(dbFile, ".bak");
    const int rw = R_OK | W_OK;
    // Access 0 limits an entry to the type check. The lock file is one such entry: StoreLock::Take
    // opens it read-write and reports a refusal itself. The .open names must match those
    // SessionMarker builds, and the order decides which of several problems is reported.
    return {
        {dbFile, "the preference file", rw},
        {WithSuffix(dbFile, "-wal"), "the preference log", rw},
        {WithSuffix(dbFile, "-shm"), "the preference log index", rw},
        {WithSuffix(dbFile, "-journal"), "the preference journal", rw},
        {backup, "the preference backup", rw},
        {WithSuffix(backup, "-wal"), "the preference backup's log", R_OK},
        {WithSuffix(backup, "-shm"), "the preference backup's log index", R_OK},
        {WithSuffix(backup, "-journal"), "the preference backup's journal", R_OK},
        {WithSuffix(backup, ".tmp"), "the preference backup's temporary file", 0},
        {WithSuffix(backup, ".tmp-journal"), "the preference backup's temporary journal", 0},
        {WithSuffix(dbFile, ".restoring"), "the preference repair's temporary file", 0},
        {WithSuffix(dbFile, ".restoring-journal"), "the preference repair's temporary journal", 0},
        {WithSuffix(dbFile, ".salvage"), "the preference salvage's temporary file", 0},
        {WithSuffix(dbFile, ".salvage-journal"), "the preference salvage's temporary journal", 0},
        {WithSuffix(dbFile, ".open"), "the preference session marker", 0},
        {WithSuffix(dbFile, ".open.tmp"), "the preference session marker's temporary file", 0},
        {LockFileFor(dbFile), "the preference lock file", 0},
    };
}

StoreFileAccess::Problem StoreFileAccess::CheckFolder(const fs::path& folder, std::string* error) {
    struct stat info {};
    // stat follows links, so the data folder may be a link, unlike the files in it. A missing
    // folder ends here too, as NotPermitted.
    if (::stat(folder.c_str(), &info) != 0) {
        *error = "cannot look at the data folder " + folder.string() + ": " + std::strerror(errno);
        return Problem::NotPermitted;
    }
    const int need = W_OK | X_OK;
    if (const int cause = Access(folder, need)) {
        *error = "the game may not write the data folder" + Describe(folder, info, need, cause);
        return Problem::NotPermitted;
    }
    return Problem::None;
}

StoreFileAccess::Problem StoreFileAccess::CheckRegularOrAbsent(const fs::path& file, const char* what,
                                                               std::string* error) {
    struct stat info {};
    // lstat looks at a link itself, so even a link to a regular file is refused, and a dangling
    // one is not taken for absent.
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return Problem::None;
        *error = std::string("cannot look at ") + what + " " + file.string() + ": " + std::strerror(errno);
        return Problem::NotPermitted;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = std::string(what) + " " + file.string() + " is " + TypeName(info.st_mode) +
                 ", not a file the game can use; move it out of the way";
        return Problem::NotAFile;
    }
    return Problem::None;
}

StoreFileAccess::Problem StoreFileAccess::CheckPaths(const fs::path& dbFile, std::string* error) {
    for (const StorePath& p : PathsFor(dbFile)) {
        const Problem problem = CheckRegularOrAbsent(p.path, p.what, error);
        if (problem != Problem::None) return problem;
        struct stat info {};
        // This second lstat fetches the mode and owner for the message; it also skips absent
        // files, which passed the type check as None.
        if (p.access == 0 || ::lstat(p.path.c_str(), &info) != 0) continue;
        if (const int cause = Access(p.path, p.access)) {
            *error = std::string("the game may not ") + ((p.access & W_OK) ? "write " : "read ") + p.what +
                     Describe(p.path, info, p.access, cause);
            return Problem::NotPermitted;
        }
    }
    return Problem::None;
}

}  // namespace wk
