// Fuzzes the stored-value decoders with any text a damaged or hand-edited save may hold:
// the "check$value" integers at both widths and the key hash over arbitrary bytes. Beyond
// not crashing, what is read must write back to the same value, and a value that fits 32
// bits must read the same at both widths.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/ZrPlayerPrefs.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "stored-value fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using wk::ZrPlayerPrefs;
    // A copy of exactly `size` bytes, so reading one past the end is caught.
    const std::string owned(reinterpret_cast<const char*>(data), size);
    const std::string_view text(owned);

    const int32_t narrow = ZrPlayerPrefs::DecodeInt(text);
    const int64_t wide = ZrPlayerPrefs::DecodeLong(text);
    Require(narrow == 0 || wide == narrow, "a 32-bit value reads differently at 64 bits");
    Require(ZrPlayerPrefs::DecodeInt(ZrPlayerPrefs::GetValue(narrow)) == narrow, "32-bit value does not round-trip");
    Require(ZrPlayerPrefs::DecodeLong(ZrPlayerPrefs::GetLongValue(wide)) == wide, "64-bit value does not round-trip");

    const int32_t hash = ZrPlayerPrefs::StringHash(text);
    Require(hash == ZrPlayerPrefs::StringHash(owned), "the key hash is not stable");
    const std::string key = ZrPlayerPrefs::GetKey(text);
    Require(key == std::to_string(hash) + owned, "the stored key is not the hash followed by the key");
    return 0;
}
