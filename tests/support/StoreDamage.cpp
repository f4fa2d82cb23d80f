/*
 * Makes preference store files in known states and damages them. The damage helpers work on byte
 * strings in memory, so a test reads a file, alters the copy and writes it back. PlaySave lays
 * down the base save, and LeaveALog then adds writes from a killed process on top of it.
 */
#include "support/StoreDamage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"

namespace wk::test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// Buffered data may fail to reach the disk only at fclose, so the file is closed in either case
// and both results must be good.
bool WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Appends to the name itself: prefs.db with -wal gives prefs.db-wal, where the / operator would
// give a path inside it.
fs::path WithSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

// An offset at or past the end leaves the bytes unchanged, so the length stays the same.
std::string WithByte(std::string bytes, size_t at, unsigned char value) {
    if (bytes.size() > at) bytes[at] = static_cast<char>(value);
    return bytes;
}

std::string CutTo(const std::string& bytes, size_t length) { return bytes.substr(0, std::min(length, bytes.size())); }

// Changes the first match only. Texts of different length shift all bytes after it, and without a
// match the bytes come back as they were.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    const size_t at = bytes.find(from);
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

// SQLite needs a real file, so the bytes pass through a temporary one, named by process id to keep
// parallel test processes apart.
std::string EditedWithSql(const std::string& bytes, const char* sql) {
    const fs::path file = fs::temp_directory_path() / ("wildkin-sql-edit-" + std::to_string(getpid()) + ".db");
    WriteBytes(file, bytes);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << "SQLite refused the edit " << sql << ": " << (message ? message : "");
        }
        sqlite3_free(message);
    }
    // Closed before reading back, so that SQLite has finished with the file. A handle must be
    // closed even when opening failed.
    sqlite3_close(db);
    std::string edited = ReadBytes(file);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(WithSuffix(file, suffix));
    return edited;
}

std::vector<fs::path> KeptAside(const fs::path& folder, const char* prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting makes results comparable between calls.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::pair<std::string, std::string>> FolderContents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        contents.emplace_back(name, entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("(not a file)"));
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

// The cast matters because isalnum is undefined for negative char values. For example, "a-b.c"
// becomes "a_b_c".
std::string TestName(std::string text) {
    for (char& c : text) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return text;
}

// A failure is recorded with the store's own message and null is returned.
std::unique_ptr<PreferenceStore> OpenStoreAt(const fs::path& file) {
    std::string error;
    auto store = PreferenceStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

std::string SaveKey(int i) { return "key" + std::to_string(i); }
std::string SaveValue() { return std::string(40, 'v'); }

void PlaySave(const fs::path& file) {
    {
        auto store = OpenStoreAt(file);
        for (int i = 0; i < kSaveKeys; ++i) store->SetString(SaveKey(i), SaveValue());
        store->SetInt("points", 4200);
    }
    // The scope above has closed the first session by now, and reset closes this one before the
    // third opens.
    OpenStoreAt(file).reset();  // the next launch backs up what the previous one wrote
    auto store = OpenStoreAt(file);
    store->SetInt("points", 9999);
}

bool LeaveALog(const fs::path& file, int lateWrites) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Silences the engine's log in the child.
        Log::SetSink([](LogLevel, std::string_view) {});
        std::string error;
        auto store = PreferenceStore::Open(file, &error);
        // A normal exit, which the parent tells apart from the kill and reports as false.
        if (!store) _exit(3);
        for (int i = 0; i < lateWrites; ++i) store->SetInt("late" + std::to_string(i), i);
        kill(getpid(), SIGKILL);  // no close: only the log holds the late writes
        _exit(4);
    }
    int status = 0;
    // Only death by a signal counts as success, since any normal exit means the child did not get
    // as far as the kill.
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

}  // namespace wk::test
