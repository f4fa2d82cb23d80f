/*
 * Points the process-wide data folder and preference store at a private folder, and restores both
 * on destruction. The constructor and Relaunch both reset the shared fields before opening the
 * store.
 */
#include "support/TempPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/QualitySettings.h"
#include "engine/prefs/DataFolder.h"
#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"

namespace wk::test {

TempPrefs::TempPrefs() {
    // Whether a store is installed is asked first, and Current is called when there is one.
    hadStore_ = PreferenceStore::IsInstalled();
    if (hadStore_) previousStore_ = &PreferenceStore::Current();
    previousDataFolder_ = DataFolder::Current();
    DataFolder::SetCurrent(dir_.Path());
    ResetProcessWideState();
    OpenAndInstall();
}

TempPrefs::~TempPrefs() {
    // The previous store, or none, is installed before ours is destroyed, so the installed pointer
    // never dangles. The previous store is not owned and must outlive this object.
    PreferenceStore::Install(hadStore_ ? previousStore_ : nullptr);
    store_.reset();
    DataFolder::SetCurrent(previousDataFolder_);
    ResetProcessWideState();
}

std::filesystem::path TempPrefs::File() const { return DataFolder::PreferenceFile(dir_.Path()); }

PreferenceStore& TempPrefs::Relaunch() {
    // Uninstalling and closing come first, so the file is reopened from what was saved; references
    // from an earlier Store call are invalid afterwards.
    PreferenceStore::Install(nullptr);
    store_.reset();
    ResetProcessWideState();
    OpenAndInstall();
    return *store_;
}

void TempPrefs::ResetProcessWideState() {
    Controller::ResetProcessWideFields();
    PointsMultiplayerController::ResetProcessWideFields();
    QualitySettings::masterTextureLimit = 0;
    QualitySettings::shadowDistance = 50.0f;
    AudioListener::SetChannelVolume(AudioChannel::Effects, 1.0f);
    AudioListener::SetChannelVolume(AudioChannel::Music, 1.0f);
}

void TempPrefs::OpenAndInstall() {
    std::string error;
    store_ = PreferenceStore::Open(File(), &error);
    if (!store_) {
        ADD_FAILURE() << "cannot open a temporary preference store: " << error;
        // The test is already marked failed; the in-memory store keeps store_ usable for the code
        // that dereferences it.
        store_ = PreferenceStore::OpenInMemory();
    }
    PreferenceStore::Install(store_.get());
}

}  // namespace wk::test
