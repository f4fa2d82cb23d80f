// Fuzzes opening the store from whatever bytes are on disk. The input is a flags byte, a
// three-byte length, the database file's bytes and then (flag 2) the bytes of a left-over
// write-ahead log; flag 1 puts a good backup beside them. The folder is always usable, so
// whatever the bytes, the open must give a store that takes writes and keeps them.
//
// With flag 4 the input damages a real save instead: the store's own file, holding a value
// written and acknowledged before the damage, gets the input's patches (three-byte offset,
// one byte each; flag 8 cuts the file at the first offset). That value must then read back,
// or the open must say it repaired something: never lost without a word. Patches inside
// the value's own bytes are left out of that rule (no check can see a changed letter).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

void Require(bool holds, const char* what, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "store-open fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch folder in memory when the machine has one: every open syncs several times.
fs::path Scratch() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("wildkin-fuzz-open-" + std::to_string(getpid()));
}

// A good backup, made once by the store itself.
const std::string& GoodBackup(const fs::path& scratch) {
    static const std::string bytes = [&scratch] {
        const fs::path folder = scratch / "template";
        fs::remove_all(folder);
        {
            std::string error;
            auto store = wk::PreferenceStore::Open(folder / "prefs.db", &error);
            Require(store != nullptr, "cannot make the template store:", error);
            for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), "value " + std::to_string(i));
            store->SetInt("points", 4200);
        }
        std::string result = Read(wk::PreferenceStore::BackupFileFor(folder / "prefs.db"));
        fs::remove_all(folder);
        return result;
    }();
    return bytes;
}

constexpr const char* kAckedKey = "acknowledged";
constexpr const char* kAckedValue = "written before the damage";

// A closed store holding the template keys and the acknowledged value.
const std::string& SaveWithAckedValue(const fs::path& scratch) {
    static const std::string bytes = [&scratch] {
        const fs::path folder = scratch / "acked";
        fs::remove_all(folder);
        {
            std::string error;
            auto store = wk::PreferenceStore::Open(folder / "prefs.db", &error);
            Require(store != nullptr, "cannot make the acknowledged store:", error);
            for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), "value " + std::to_string(i));
            store->SetString(kAckedKey, kAckedValue);
            Require(store->Flush(), "the acknowledged write failed");
        }
        std::string result = Read(folder / "prefs.db");
        fs::remove_all(folder);
        return result;
    }();
    return bytes;
}

void DamageAnAcknowledgedSave(uint8_t flags, std::string_view patches, const fs::path& folder,
                              const std::string& backup) {
    const fs::path file = folder / "prefs.db";
    std::string bytes = SaveWithAckedValue(folder.parent_path());
    // Where the value's own record lies: damage there changes it, unseen by any check.
    const size_t keyAt = bytes.find(kAckedKey);
    const size_t valueEnd = bytes.find(kAckedValue);
    Require(keyAt != std::string::npos && valueEnd != std::string::npos, "the template lost its value");
    const size_t recordBegin = std::min(keyAt, valueEnd) - std::min<size_t>(std::min(keyAt, valueEnd), 8);
    const size_t recordEnd = std::max(keyAt + std::strlen(kAckedKey), valueEnd + std::strlen(kAckedValue));
    bool touchesValue = false;
    for (size_t i = 0; i + 4 <= patches.size() && i < std::size_t{4} * 64; i += 4) {
        if (bytes.empty()) break;
        const auto* p = reinterpret_cast<const unsigned char*>(patches.data() + i);
        const size_t at = (static_cast<size_t>(p[0]) << 16 | static_cast<size_t>(p[1]) << 8 | p[2]) % bytes.size();
        if (i == 0 && (flags & 8)) {
            // A cut is no change of letters: whatever it takes must be noticed.
            bytes.resize(at);
            continue;
        }
        if (at >= bytes.size()) continue;
        bytes[at] = static_cast<char>(p[3]);
        touchesValue = touchesValue || (at >= recordBegin && at < recordEnd);
    }
    Write(file, bytes);
    if (flags & 1) Write(wk::PreferenceStore::BackupFileFor(file), backup);

    std::string error;
    auto store = wk::PreferenceStore::Open(file, &error);
    Require(store != nullptr, "a usable folder gave no damaged store:", error);
    if (!touchesValue) {
        Require(store->GetString(kAckedKey) == kAckedValue || !store->LastRepairNotice().empty(),
                "an acknowledged value was lost without a word");
    }
    store->SetInt("fuzz", 7);
    Require(store->GetInt("fuzz") == 7, "a write did not read back after damage");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wk::Log::SetSink([](wk::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint8_t flags = data[0];
    const size_t declared = static_cast<size_t>(data[1]) << 16 | static_cast<size_t>(data[2]) << 8 | data[3];
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view dbBytes = (flags & 2) ? rest.substr(0, declared) : rest;
    const std::string_view logBytes = (flags & 2) ? rest.substr(dbBytes.size()) : std::string_view();

    const fs::path scratch = Scratch();
    const fs::path folder = scratch / "store";
    const fs::path file = folder / "prefs.db";
    const std::string& backup = GoodBackup(scratch);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (flags & 4) {
        DamageAnAcknowledgedSave(flags, rest, folder, backup);
        fs::remove_all(folder);
        return 0;
    }
    Write(file, dbBytes);
    if (flags & 2) Write(folder / "prefs.db-wal", logBytes);
    if (flags & 1) Write(wk::PreferenceStore::BackupFileFor(file), backup);

    std::string error;
    {
        auto store = wk::PreferenceStore::Open(file, &error);
        Require(store != nullptr, "a usable folder gave no store:", error);
        store->SetInt("fuzz", 7);
        store->SetString("fuzz-text", "ok");
        Require(store->GetInt("fuzz") == 7 && store->GetString("fuzz-text") == "ok", "a write did not read back");
    }
    {
        auto store = wk::PreferenceStore::Open(file, &error);
        Require(store != nullptr, "the store did not open again:", error);
        Require(store->GetInt("fuzz") == 7, "a write was lost by the next open");
    }
    fs::remove_all(folder);
    return 0;
}
