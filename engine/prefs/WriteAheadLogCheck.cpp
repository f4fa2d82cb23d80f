#include "engine/prefs/WriteAheadLogCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace wk {
namespace {

// The log's layout, as SQLite writes it: a 32-byte header (magic, format version, page
// size, checkpoint sequence, two salts, two checksum words), then frames of a 24-byte
// header (page number, database size after a commit or 0, the two salts, two checksum
// words) followed by one page. Checksums run on from the header through every frame.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagicLittleEndian = 0x377f0682;
constexpr uint32_t kMagicBigEndian = 0x377f0683;
constexpr uint32_t kFormatVersion = 3007000;

uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

struct Checksum {
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's log checksum over 8-byte steps; the magic says which byte order the words take.
Checksum Extend(Checksum sum, std::string_view bytes, std::size_t at, std::size_t length, bool bigEndian) {
    for (std::size_t i = at; i + 8 <= at + length; i += 8) {
        const uint32_t x0 = bigEndian ? BigEndian32(bytes, i) : LittleEndian32(bytes, i);
        const uint32_t x1 = bigEndian ? BigEndian32(bytes, i + 4) : LittleEndian32(bytes, i + 4);
        sum.s1 += x0 + sum.s2;
        sum.s2 += x1 + sum.s1;
    }
    return sum;
}

bool IsPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

WriteAheadLogCheck::Report WriteAheadLogCheck::Examine(std::string_view log) {
    Report report;
    // Less than a header: the log was being started when the writer died; no frame exists.
    if (log.size() <= kHeaderSize) return report;
    auto damaged = [&report](std::string reason) {
        report.damaged = true;
        report.reason = std::move(reason);
        return report;
    };
    const uint32_t magic = BigEndian32(log, 0);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) {
        return damaged("its header is not a log header, which hides all " + std::to_string(log.size() - kHeaderSize) +
                       " bytes after it");
    }
    const bool bigEndian = magic == kMagicBigEndian;
    uint32_t pageSize = BigEndian32(log, 8);
    if (pageSize == 1) pageSize = 65536;  // the one size that does not fit the field
    if (BigEndian32(log, 4) != kFormatVersion || !IsPageSize(pageSize)) {
        return damaged("its header names no valid format or page size");
    }
    const Checksum stored{BigEndian32(log, 24), BigEndian32(log, 28)};
    Checksum running = Extend({}, log, 0, 24, bigEndian);
    if (!(running == stored)) return damaged("its header fails its checksum, which hides every frame after it");
    report.salts = std::string(log.substr(16, 8));
    const uint32_t salt1 = BigEndian32(log, 16);
    const uint32_t salt2 = BigEndian32(log, 20);

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    report.frames = (log.size() - kHeaderSize) / frameSize;
    auto frameAt = [&](std::size_t frame) { return kHeaderSize + frame * frameSize; };
    auto ofThisLog = [&](std::size_t at) {
        return BigEndian32(log, at + 8) == salt1 && BigEndian32(log, at + 12) == salt2;
    };

    std::size_t frame = 0;
    for (; frame < report.frames; ++frame) {
        const std::size_t at = frameAt(frame);
        if (!ofThisLog(at) || BigEndian32(log, at) == 0) break;
        Checksum next = Extend(running, log, at, 8, bigEndian);
        next = Extend(next, log, at + kFrameHeaderSize, pageSize, bigEndian);
        if (!(next == Checksum{BigEndian32(log, at + 16), BigEndian32(log, at + 20)})) break;
        running = next;
        if (BigEndian32(log, at + 4) != 0) report.committedFrames = frame + 1;
    }
    report.goodFrames = frame;
    if (frame == report.frames) return report;

    // Recovery stops here. Frames of an earlier use of the file (other salts) that follow are
    // stale and harmless; a frame of this log that fails its checksum, or any frame of this
    // log after the first bad one, means written data will be dropped.
    const std::size_t at = frameAt(frame);
    if (ofThisLog(at)) {
        return damaged("frame " + std::to_string(frame + 1) + " of " + std::to_string(report.frames) +
                       " fails its checksum");
    }
    for (std::size_t later = frame + 1; later < report.frames; ++later) {
        if (ofThisLog(frameAt(later))) {
            return damaged("frame " + std::to_string(frame + 1) + " of " + std::to_string(report.frames) +
                           " does not belong to the log, and frames after it do");
        }
    }
    return report;
}

namespace {

// Callers have checked the path is a regular file (or absent), so this never opens a FIFO.
std::string ReadAll(const std::filesystem::path& file, std::size_t limit) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[16384];
        std::size_t n;
        while (bytes.size() < limit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The index header: two copies of 48 bytes, in the machine's byte order: version, unused,
// change counter, "initialised", checksum order, page size, last committed frame, pages,
// frame checksum, the log's salts, the header's checksum.
constexpr std::size_t kIndexHeaderCopy = 48;

}  // namespace

WriteAheadLogCheck::Report WriteAheadLogCheck::ExamineFile(const std::filesystem::path& logFile) {
    return Examine(ReadAll(logFile, SIZE_MAX));
}

WriteAheadLogCheck::Index WriteAheadLogCheck::ExamineIndex(std::string_view shm) {
    Index index;
    if (shm.size() < 2 * kIndexHeaderCopy) return index;
    // A copy being rewritten when the writer died differs from the other: trust neither.
    if (shm.substr(0, kIndexHeaderCopy) != shm.substr(kIndexHeaderCopy, kIndexHeaderCopy)) return index;
    uint32_t version = 0;
    uint32_t maxFrame = 0;
    std::memcpy(&version, shm.data(), 4);
    std::memcpy(&maxFrame, shm.data() + 16, 4);
    if (version != kFormatVersion || shm[12] != 1) return index;
    index.valid = true;
    index.committedFrames = maxFrame;
    index.salts = std::string(shm.substr(32, 8));
    return index;
}

WriteAheadLogCheck::Index WriteAheadLogCheck::ExamineIndexFile(const std::filesystem::path& shmFile) {
    return ExamineIndex(ReadAll(shmFile, 2 * kIndexHeaderCopy));
}

std::string WriteAheadLogCheck::CompareWithIndex(const Report& log, bool logExists, const Index& index) {
    if (!index.valid || index.committedFrames == 0) return {};
    const std::string promised =
        std::to_string(index.committedFrames) + " committed frame" + (index.committedFrames == 1 ? "" : "s");
    if (!logExists) return "is gone, though its index says it held " + promised;
    if (log.salts.empty()) return "was cut to its header or less, though its index says it held " + promised;
    if (log.salts != index.salts) return "is not the log its index describes (" + promised + ")";
    if (log.committedFrames < index.committedFrames) {
        return "was cut short: it holds " + std::to_string(log.committedFrames) + " of the " + promised +
               " its index describes";
    }
    return {};
}

}  // namespace wk
