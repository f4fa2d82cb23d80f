// StoreFileAccess: looks at every path the preference store touches before anything is
// opened. A path that is there must be a regular file (looked at with lstat, so a FIFO is
// never opened and a launch never hangs on one), and the game must be allowed to read and
// write what it writes. Either problem is a startup error that names the path: moving a
// file aside would not cure it and could cost the progress it holds.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wk {

class StoreFileAccess {
public:
    enum class Problem { None, NotAFile, NotPermitted };

    struct StorePath {
        std::filesystem::path path;
        const char* what;  // for messages: "the preference file", "its backup", ...
        int access;        // R_OK/W_OK bits the game needs when the file is there
    };

    // Every file beside dbFile the store reads, writes or renames (the lock file included).
    static std::vector<StorePath> PathsFor(const std::filesystem::path& dbFile);
    static std::filesystem::path LockFileFor(const std::filesystem::path& dbFile);

    // The folder must let the game create, rename and remove files in it.
    static Problem CheckFolder(const std::filesystem::path& folder, std::string* error);
    // Every path of PathsFor is absent or a regular file the game may use as it needs.
    static Problem CheckPaths(const std::filesystem::path& dbFile, std::string* error);
    // One path, for files found later (a name chosen for a damaged copy).
    static Problem CheckRegularOrAbsent(const std::filesystem::path& file, const char* what, std::string* error);

#ifdef WK_STORE_TEST_HOOKS
    // Replaces the permission check (returns 0 or an errno value for a path and mode).
    // Tests run as root, where chmod does not bite; an empty function restores the real one.
    using AccessCheck = std::function<int(const std::filesystem::path&, int mode)>;
    static void SetAccessCheckForTesting(AccessCheck check);
#endif
};

}  // namespace wk
