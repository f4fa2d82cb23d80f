// Fuzzes opening the store from whatever bytes are on disk. The input is a flags byte, a
// three-byte length, the database file's bytes and then (flag 2) the bytes of a left-over
// write-ahead log; flag 1 puts a good backup beside them. The folder is always usable, so
// whatever the bytes, the open must give a store that takes writes and keeps them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
