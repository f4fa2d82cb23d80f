/*
 * Keeps a one-line text file named after the database whose presence records an open session.
 * Write fills and syncs a temporary file, renames it over the marker and syncs the folder; Read
 * returns the marker's text and Remove deletes it. All get the name from FileFor, so they agree on
 * one path.
 */
#include "engine/prefs/SessionMarker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/LocalClock.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

void SyncFolderOf(const fs::path& file) {
    // A bare name such as prefs.db has no parent path, so the current folder is synced instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path SessionMarker::FileFor(const fs::path& dbFile) {
    fs::path marker = dbFile;
    marker += ".open";
    return marker;
}

std::optional<std::string> SessionMarker::Read(const fs::path& dbFile) {
    std::error_code ec;
    const fs::path marker = FileFor(dbFile);
    // symlink_status does not follow links, so a link under the marker's name counts as no marker.
    if (!fs::is_regular_file(fs::symlink_status(marker, ec))) return std::nullopt;
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    // An empty or unreadable marker still shows that a session was left open, so it must not
    // become nullopt.
    return line.empty() ? std::string("an earlier launch") : line;
}

bool SessionMarker::Write(const fs::path& dbFile, std::string* error) {
    const fs::path marker = FileFor(dbFile);
    fs::path temporary = marker;
    temporary += ".tmp";
    const std::time_t now = std::chrono::system_clock::to_time_t(LocalClock::Current().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S\n", &local);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, text, length) == static_cast<ssize_t>(length) && ::fsync(fd) == 0;
    const int cause = errno;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        fs::remove(temporary, ec);
        *error = std::strerror(cause);
        return false;
    }
    // The data is synced before this rename; otherwise a power cut could leave the final name on
    // an empty file.
    fs::rename(temporary, marker, ec);
    if (ec) {
        fs::remove(temporary, ec);
        *error = ec.message();
        return false;
    }
    SyncFolderOf(marker);
    return true;
}

void SessionMarker::Remove(const fs::path& dbFile) {
    std::error_code ec;
    if (fs::remove(FileFor(dbFile), ec)) SyncFolderOf(dbFile);
}

}  // namespace wk
