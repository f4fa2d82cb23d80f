// SessionMarker: a small file beside the store that says "a session has this store open".
// It is written (synced) once the open is done and removed at a clean close, after the log
// was folded into the file. Found at a launch, it means the last session was cut off, so
// its write-ahead log must still be there: a log that is gone then is reported, not
// passed over in silence.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wk {

class SessionMarker {
public:
    static std::filesystem::path FileFor(const std::filesystem::path& dbFile);
    // When the session that left its marker was opened (as written), if one did.
    static std::optional<std::string> Read(const std::filesystem::path& dbFile);
    // Written under a temporary name, synced and renamed, so it is there or not, never torn.
    static bool Write(const std::filesystem::path& dbFile, std::string* error);
    static void Remove(const std::filesystem::path& dbFile);
};

}  // namespace wk
