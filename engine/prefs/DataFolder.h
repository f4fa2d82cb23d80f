// DataFolder: where the game keeps what must outlive the process (the preference file,
// the shared screenshot). Chosen once at start-up: an explicit folder from the command
// line, else the XDG data home, else ~/.local/share.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace wk {

class DataFolder {
public:
    // Name of the preference database inside the data folder.
    static constexpr const char* kPreferenceFileName = "prefs.db";
    // Sub-folder of the XDG data home that belongs to the game.
    static constexpr const char* kApplicationFolder = "wildkin";

    // Reads an environment variable; null when unset. Injected so tests need not change
    // the real environment.
    using EnvironmentLookup = std::function<const char*(const char*)>;

    // The folder to use, without touching the disk: overrideDir when not empty, else
    // $XDG_DATA_HOME/wildkin (only an absolute value counts), else $HOME/.local/share/wildkin.
    // Empty when none of them is known.
    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir,
                                         const EnvironmentLookup& lookup = DefaultLookup());
    // Creates folder (and its parents) when missing. False with *error when it cannot
    // be created or is not a folder.
    static bool Ensure(const std::filesystem::path& folder, std::string* error);

    static std::filesystem::path PreferenceFile(const std::filesystem::path& folder) {
        return folder / kPreferenceFileName;
    }

    // The folder chosen at start-up, for code that writes files of its own there.
    static const std::filesystem::path& Current();
    static void SetCurrent(std::filesystem::path folder);

    static EnvironmentLookup DefaultLookup();
};

}  // namespace wk
