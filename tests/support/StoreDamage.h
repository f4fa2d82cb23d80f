// StoreDamage: what the save's damage tests share. A store in a temp folder with known
// keys (a played save, a killed writer's log), and the ways a storage engineer damages a
// file: bytes set at an offset, cut to a length, edited with SQL, read back whole.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace wk::test {

std::string ReadBytes(const std::filesystem::path& file);
// False when the file cannot be written.
bool WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix);

// Damage to bytes.
std::string WithByte(std::string bytes, size_t at, unsigned char value);
std::string CutTo(const std::string& bytes, size_t length);
std::string Replaced(std::string bytes, const std::string& from, const std::string& to);
// The database in bytes with sql run on it, as someone with the sqlite3 shell would.
std::string EditedWithSql(const std::string& bytes, const char* sql);

// Files in folder whose names start with prefix (damaged copies kept aside by default).
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder,
                                             const char* prefix = "prefs.db.damaged-");
// Every file in folder with its bytes, for "nothing was moved, nothing was changed".
std::vector<std::pair<std::string, std::string>> FolderContents(const std::filesystem::path& folder);

// A name usable as a test name: letters and digits, the rest '_'.
std::string TestName(std::string text);

// Opens the store in file; a failure is a test failure.
std::unique_ptr<PreferenceStore> OpenStoreAt(const std::filesystem::path& file);

// A played save: kSaveKeys text keys and points 4200 backed up by a launch, then points
// 9999 written in a later session that only the file holds (its log folded at close).
constexpr int kSaveKeys = 300;
void PlaySave(const std::filesystem::path& file);
std::string SaveKey(int i);
std::string SaveValue();

// After PlaySave: a child process opens the store, writes late0..late<n-1> and is killed,
// leaving those acknowledged writes only in its write-ahead log. False when that failed.
bool LeaveALog(const std::filesystem::path& file, int lateWrites);

}  // namespace wk::test
