/*
 * Works out, creates and remembers the folder for files that outlive the process. Resolve only
 * computes a path, Ensure makes it exist, and SetCurrent stores it for Current. None of them calls
 * the next, so the caller runs them in that order; Current returns an empty path until SetCurrent
 * has run.
 */
#include "engine/prefs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace wk {
namespace {

namespace fs = std::filesystem;

fs::path& CurrentFolder() {
    static fs::path folder;
    return folder;
}

// HOME can be unset under some service managers; the password database still knows.
const char* HomeFromPasswordDatabase() {
    // The entry lives in storage owned by the C library and a later lookup may overwrite it, so
    // Resolve copies the string into a path straight away.
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

DataFolder::EnvironmentLookup DataFolder::DefaultLookup() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

fs::path DataFolder::Resolve(const fs::path& overrideDir, const EnvironmentLookup& lookup) {
    if (!overrideDir.empty()) return overrideDir;
    // The XDG rules say a relative value is invalid and must be ignored.
    const char* xdg = lookup("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / kApplicationFolder;
    const char* home = lookup("HOME");
    if (!home || !*home) home = HomeFromPasswordDatabase();
    // The empty path is the signal that no folder is known; Ensure turns it into an error message.
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / kApplicationFolder;
}

bool DataFolder::Ensure(const fs::path& folder, std::string* error) {
    if (folder.empty()) {
        if (error) *error = "no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = "the data folder " + folder.string() + " is not a folder";
        return false;
    }
    return true;
}

const fs::path& DataFolder::Current() { return CurrentFolder(); }

void DataFolder::SetCurrent(fs::path folder) { CurrentFolder() = std::move(folder); }

}  // namespace wk
