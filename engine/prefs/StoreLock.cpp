/*
 * Holds an exclusive flock through an open descriptor. Take opens the file, checks it, locks it
 * and only then puts the descriptor into the caller's StoreLock. Moves pass it on and leave -1
 * behind; Release or the destructor closes it, which drops the lock.
 */
#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace wk {

StoreLock::~StoreLock() { Release(); }

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void StoreLock::Release() {
    // The file itself stays on disk. Deleting it could let one process hold the old file while
    // another creates and locks a new one of the same name.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

StoreLock::Result StoreLock::Take(const std::filesystem::path& lockFile, StoreLock* lock, std::string* error) {
    struct stat info {};
    if (::lstat(lockFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *error = "the lock file " + lockFile.string() + " is not a regular file";
        return Result::Failed;
    }
    // O_NOFOLLOW and O_NONBLOCK: should something swap in a link or a FIFO after the look
    // above, the open fails or returns at once instead of following or hanging.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        *error = "cannot open the lock file " + lockFile.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = "the lock file " + lockFile.string() + " is not a regular file";
        return Result::Failed;
    }
    // flock treats each open separately, so a second Take on a held file returns HeldElsewhere
    // even within one process or through the same StoreLock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            *error =
                "Wildkin is already running with this save (" + lockFile.parent_path().string() + "); close it first";
            return Result::HeldElsewhere;
        }
        *error = "cannot lock " + lockFile.string() + ": " + std::strerror(cause);
        return Result::Failed;
    }
    // Reached only on success, so a failed Take leaves a lock held earlier in place.
    lock->Release();
    lock->fd_ = fd;
    return Result::Taken;
}

}  // namespace wk
