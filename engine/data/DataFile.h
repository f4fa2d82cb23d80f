// DataFile: one hand-edited content file (TOML) under data/, read once at start-up.
// DataTable is a view of one table in it with typed getters. The content files give every
// value the game reads, so readers use the Require getters: a missing key is an error
// against the table's line. The Get getters take the value that stands when a key is
// absent, for the few keys whose absence means something ("no extra role").
//
// A key of the wrong type, a number that is not finite (nan, inf, or beyond a float), a
// missing key or table, a value a reader refuses (DataTable::Error) and a key that nobody
// reads (ReportUnread) become lines of the form "file:line: key: what is wrong". All of
// them are collected, so one launch shows every mistake of a file, and callers refuse to
// run on a file that has any. A file that is missing, is a folder or holds nothing is an
// error of its own.
//
// A table may inherit from another (Inheriting): a key it leaves out is read from the
// other, so entries that share values (a species' usual animator lengths) take them from
// one [defaults] table of the same file.
//
// The file owns the parsed document; tables are cheap views that live as long as it does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class DataFile;

class DataTable {
public:
    DataTable() = default;  // an absent table: every getter answers its default

    bool IsPresent() const { return node_ != nullptr; }
    // The key is in this table or in the one it inherits from.
    bool Has(std::string_view key) const;
    // Keys in the order the file gives them (for tables keyed by name, e.g. one per species).
    std::vector<std::string> Keys() const;

    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // [x, y, z] (a colour is three numbers 0..1).
    Vec3 GetVec3(std::string_view key, Vec3 fallback) const;
    std::vector<float> GetFloats(std::string_view key) const;
    std::vector<std::string> GetStrings(std::string_view key) const;

    // The same, for keys the file must give: a missing key is an error and reads as zero,
    // false or empty (the launch stops anyway). On an absent table they report nothing:
    // the table's absence is the error (RequireTable).
    float RequireFloat(std::string_view key) const;
    int RequireInt(std::string_view key) const;
    bool RequireBool(std::string_view key) const;
    // Text that must not be empty either.
    std::string RequireString(std::string_view key) const;
    Vec3 RequireVec3(std::string_view key) const;
    // A list that must not be empty either.
    std::vector<std::string> RequireStrings(std::string_view key) const;
    // True when the key is given; a missing one is an error (for values read another way).
    bool Require(std::string_view key) const { return !Missing(key); }

    DataTable GetTable(std::string_view key) const;
    // A table the file must give; a missing one is an error (and reads as absent).
    DataTable RequireTable(std::string_view key) const;
    // This table, reading the keys it leaves out from `defaults` (its sub-tables inherit
    // from the sub-tables of the same name there).
    DataTable Inheriting(const DataTable& defaults) const;
    // An array of tables ([[key]] in the file).
    std::vector<DataTable> GetTables(std::string_view key) const;

    // Records "file:line: name.key: what" against this file (the line of the key when it is
    // present, else the table's). Readers call it for values out of range.
    void Error(std::string_view key, std::string_view what) const;
    // Dotted name of this table inside its file ("" for the root).
    const std::string& Name() const { return name_; }
    const DataFile* File() const { return file_; }

private:
    friend class DataFile;
    DataTable(const DataFile* file, const void* node, std::string name, const void* defaults = nullptr)
        : file_(file), node_(node), defaults_(defaults), name_(std::move(name)) {}
    const void* Find(std::string_view key) const;    // marks the key as read
    const void* Locate(std::string_view key) const;  // without marking
    std::string KeyName(std::string_view key) const;
    bool Missing(std::string_view key) const;  // reports a required key that is absent
    float Finite(std::string_view key, double value, float fallback) const;

    const DataFile* file_ = nullptr;
    const void* node_ = nullptr;      // toml::table
    const void* defaults_ = nullptr;  // toml::table the missing keys are read from
    std::string name_;
};

class DataFile {
public:
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Never null. A file that is missing or does not parse gives an empty root and an error.
    static std::unique_ptr<DataFile> Load(const std::filesystem::path& path);
    // For tests and tools: the text of a file with the name it is reported under.
    static std::unique_ptr<DataFile> Parse(std::string_view text, std::string displayName);

    const DataTable& Root() const { return root_; }
    const std::string& DisplayName() const { return displayName_; }

    // Every key that no getter has asked for becomes an "unknown key" error. Call it once
    // the whole file has been read; later calls add nothing.
    void ReportUnread();

    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    // Writes every error to the log; returns Ok().
    bool LogErrors() const;

private:
    friend class DataTable;
    struct Impl;
    DataFile();
    void AddError(std::string text) const { errors_.push_back(std::move(text)); }
    void MarkRead(const void* node) const;
    std::string Where(const void* node) const;

    std::unique_ptr<Impl> impl_;
    std::string displayName_;
    DataTable root_;
    bool unreadReported_ = false;
    mutable std::vector<std::string> errors_;
};

// Where the shipped data files are: the folder set by SetRoot, else $WILDKIN_DATA, else
// the data/ folder of the source tree the program was built from.
class DataPaths {
public:
    static std::filesystem::path Root();
    static std::filesystem::path File(std::string_view relative) { return Root() / relative; }
    static void SetRoot(std::filesystem::path root);
};

}  // namespace wk
