// PreferenceSalvage: reads back what it can from a preference file found damaged, so that
// no repair starts afresh while a damaged file still holds the player's keys. A copy of the
// file is mended where the damage is a known header field (the file-format version bytes,
// which make SQLite refuse writes or the whole file), then checked: sound means every key is
// back. Otherwise the rows are read in key order from both ends up to the damaged pages.
// The damaged file itself is only ever read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wk {

class PreferenceSalvage {
public:
    // One stored value, as the table holds it.
    struct Row {
        std::string key;
        std::string kind;  // text, int or float
        int64_t intValue = 0;
        double floatValue = 0.0;
        std::string textValue;
    };

    struct Result {
        bool complete = false;  // the (mended) copy checks sound and holds the table: nothing is missing
        std::string mended;     // what was mended in the copy; empty when nothing was
        std::vector<Row> rows;  // sorted by key
    };

    // scratch is a temporary file name beside the store for the mended copy (removed after).
    static Result Read(const std::filesystem::path& damaged, const std::filesystem::path& scratch);

    // Rows of first, then those of second whose keys first lacks.
    static std::vector<Row> Merge(const std::vector<Row>& first, const std::vector<Row>& second);

    // Creates a new store file at target holding exactly rows (in one transaction).
    static bool WriteStore(const std::vector<Row>& rows, const std::filesystem::path& target, std::string* error);
};

}  // namespace wk
