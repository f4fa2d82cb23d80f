// TempPrefs: a new installation for one test. Creates a private data folder, opens a
// preference database in it and installs it as the current store, and puts the
// progress store's process-wide fields (and the graphics settings it changes) back to
// their start values. Everything is undone when the object goes away.
//
//   class MyTest : public ::testing::Test { protected: wk::test::TempPrefs prefs; };
#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "support/TempDir.h"

namespace wk::test {

class TempPrefs {
public:
    TempPrefs();
    ~TempPrefs();
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    PreferenceStore& Store() { return *store_; }
    const std::filesystem::path& Folder() const { return dir_.Path(); }
    std::filesystem::path File() const;

    // Closes the store and opens its file again with the process-wide fields reset: what
    // the next launch of the game would find.
    PreferenceStore& Relaunch();

    // Start values of every process-wide field the core keeps (Controller, the points
    // multiplier, Constants::canAttack, the graphics settings).
    static void ResetProcessWideState();

private:
    void OpenAndInstall();

    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
    PreferenceStore* previousStore_ = nullptr;
    bool hadStore_ = false;
    std::filesystem::path previousDataFolder_;
};

}  // namespace wk::test
