// PreferenceStore: the durable key/value store that holds everything a player achieves.
// Text, integer and float values live under text keys in one SQLite table, each with its
// kind, so a reader asking for the wrong kind gets its default instead of a reinterpreted
// value. Every write is committed to disk before the call returns; the file is checked and
// backed up at each open and repaired when it is found damaged. One process holds a store
// at a time. Outside Release builds, WK_PREFS_STOP_AT stops the process at a step of the
// open (see PreferenceStepHook).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wk {

class PreferenceStore {
public:
    // One stored value in text form (integers in decimal, floats in their shortest
    // round-trip form), as the dump tool prints it.
    struct Entry {
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // Why an open gave no store.
    enum class OpenProblem {
        None,
        AlreadyRunning,  // another process holds this store: show the message and exit
        NotPermitted,    // the game may not read or write a file or the folder
        NotAFile,        // something other than a regular file sits at one of the store's paths
        Unusable,        // the disk failed, is full, or the store is busy; nothing was moved
    };

    // Opens (creating if needed) the store in dbFile, repairing a damaged or missing file
    // from what can be recovered (the file itself, the backup kept next to it) and checking
    // a left-over write-ahead log before it is read; whatever was found is logged in one
    // warning line and kept for the player in LastRepairNotice(). Returns nullptr with a
    // reason in *error (if given) and its kind in *problem (if given) when the store is
    // held by another process or cannot be used for reasons that moving a file aside would
    // not cure (permissions, something not a file in the way, a disk error); then nothing
    // has been moved or restored.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dbFile, std::string* error,
                                                 OpenProblem* problem = nullptr);
    // The game's own store: resolves the data folder (overrideDir when not empty, else the
    // user's data folder), creates it, makes it DataFolder::Current and opens the store in
    // it. nullptr with a reason that names the folder when any step fails.
    static std::unique_ptr<PreferenceStore> OpenInDataFolder(const std::filesystem::path& overrideDir,
                                                             std::string* error, OpenProblem* problem = nullptr);
    // A store that lives only as long as the object: the fallback when nothing better exists.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    // The file that would be kept as the backup of dbFile, and the prefix of the names
    // damaged files are moved aside to.
    static std::filesystem::path BackupFileFor(const std::filesystem::path& dbFile);
    static std::filesystem::path DamagedFilePrefixFor(const std::filesystem::path& dbFile);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    // Non-finite numbers are refused (logged), keeping the previous value.
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes are already committed when they return, so there is nothing left to write.
    // Returns false when a write since the previous Flush failed (each failure was logged).
    bool Flush();

    // Every stored pair, sorted by the bytes of the key.
    std::vector<Entry> Entries() const;

    // What this open found and repaired, said for the player ("... progress since 2026-01-02
    // 10:11 could not be recovered"); empty when the store opened as it was left. For the
    // game to show once.
    const std::string& LastRepairNotice() const { return repairNotice_; }

    // The database file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

    // The store game code reads and writes. With none installed, the first call logs a
    // warning and hands out an in-memory store, so nothing crashes and the run goes on.
    static PreferenceStore& Current();
    // Makes store the current one (nullptr uninstalls). The caller keeps ownership.
    static void Install(PreferenceStore* store);
    static bool IsInstalled();

private:
    enum class Statement { Get, Set, Has, Delete, DeleteAll, Entries, Count };

    PreferenceStore(sqlite3* db, std::filesystem::path file);
    bool PrepareStatements(std::string* error);
    sqlite3_stmt* Prepared(Statement which) const;
    void Write(std::string_view key, std::string_view kind, int64_t intValue, double floatValue,
               std::string_view textValue, std::string_view what);
    void Fail(std::string_view what, std::string_view key) const;

    sqlite3* db_;
    std::filesystem::path file_;
    StoreLock lock_;
    std::string repairNotice_;
    // Kinds of failure already logged: a full disk fails every write, and one line says it.
    mutable std::set<std::string> loggedFailures_;
    sqlite3_stmt* statements_[static_cast<int>(Statement::Count)] = {};
    mutable bool writeFailed_ = false;
};

// Installs a store for the life of the scope, restoring the previous one after.
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(PreferenceStore& store);
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    PreferenceStore* previous_;
};

}  // namespace wk
