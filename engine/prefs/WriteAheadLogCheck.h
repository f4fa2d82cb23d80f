// WriteAheadLogCheck: reads a left-over write-ahead log the way SQLite's recovery will,
// before any connection opens the store. Recovery keeps the frames up to the first one
// that fails its checks and drops the rest without a word. That is right for the torn end
// of a write that never returned, but a damaged frame with acknowledged commits behind it
// (or a damaged log header, which hides every frame) would lose writes silently. This
// check finds those cases so that the open can say so and keep a copy of the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wk {

class WriteAheadLogCheck {
public:
    struct Report {
        bool damaged = false;
        std::string reason;               // what is wrong, when damaged
        std::size_t frames = 0;           // whole frames in the file
        std::size_t goodFrames = 0;       // frames whose checksums hold, in order
        std::size_t committedFrames = 0;  // frames recovery will keep: up to the last good commit
        std::string salts;                // the log header's two salts (8 bytes), empty without a header
    };

    // What the shared-memory index beside the log says the last writer committed. It is
    // updated after each commit is synced, and a killed process leaves it as it was, so it
    // tells how many frames a left-over log must hold.
    struct Index {
        bool valid = false;
        std::size_t committedFrames = 0;
        std::string salts;  // of the log it indexes
    };

    // Compares a left-over log with its index: when the index promises committed frames
    // the log no longer holds (cut short, or from another log), returns why; else empty.
    static std::string CompareWithIndex(const Report& log, bool logExists, const Index& index);

    // The log's bytes; an empty or header-only log holds nothing and is sound.
    static Report Examine(std::string_view log);
    // Reads the file first; a missing file is sound.
    static Report ExamineFile(const std::filesystem::path& logFile);
    static Index ExamineIndex(std::string_view shm);
    static Index ExamineIndexFile(const std::filesystem::path& shmFile);
};

}  // namespace wk
