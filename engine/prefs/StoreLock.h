// StoreLock: one process at a time holds a preference store. Two games (or the game and
// the prefs tool) opening one save would race on its backup and its repair files; the
// second one is told plainly that the game is already running instead. The lock is an
// flock on a small file beside the store, taken without waiting and dropped by the kernel
// when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace wk {

class StoreLock {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Takes the lock on lockFile (created when missing; anything but a regular file is
    // refused without opening it). *error says why when not Taken.
    static Result Take(const std::filesystem::path& lockFile, StoreLock* lock, std::string* error);

    bool IsHeld() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace wk
