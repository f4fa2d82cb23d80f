// The TOML side of the data files. toml++ stays inside this file: callers see DataTable.
#include "engine/data/DataFile.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include <toml++/toml.h>

#include "engine/core/Log.h"

#ifndef WK_SOURCE_DATA_DIR
// Used when the build defines no directory; being relative, it resolves against the working
// directory.
#define WK_SOURCE_DATA_DIR "data"
#endif

namespace wk {

// Owns the parsed document and the addresses of the nodes that lookups have found. DataTables
// point straight into the document, so they must not outlive their DataFile.
struct DataFile::Impl {
    toml::table document;
    std::unordered_set<const void*> read;
};

namespace {

// Nodes cross the header as void pointers to keep toml++ out of it; this cast holds only for a
// pointer that was made from a toml::table.
const toml::table* AsTable(const void* node) { return static_cast<const toml::table*>(node); }

const char* TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "a list";
        case toml::node_type::string: return "text";
        case toml::node_type::integer: return "a whole number";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        default: return "a date or time";
    }
}

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

// ---- DataTable -------------------------------------------------------------------------

const void* DataTable::Find(std::string_view key) const {
    // A missing table has a null node, so the getters return their fallbacks from it without an
    // error.
    if (!node_) return nullptr;
    const toml::node* found = AsTable(node_)->get(key);
    // Marked as soon as it is found, before the type check, so a value of the wrong type is not
    // reported a second time as an unknown key.
    if (found) file_->MarkRead(found);
    return found;
}

// Builds the dotted path shown in errors: key "c" in table "a.b" gives "a.b.c", while a root key
// stands alone because the root's name is empty.
std::string DataTable::KeyName(std::string_view key) const {
    return name_.empty() ? std::string(key) : name_ + "." + std::string(key);
}

// Does not mark the key as read, so a key that is tested here but never fetched still ends up in
// ReportUnread.
bool DataTable::Has(std::string_view key) const { return node_ && AsTable(node_)->contains(key); }

std::vector<std::string> DataTable::Keys() const {
    std::vector<std::string> keys;
    if (!node_) return keys;
    // A toml++ table is ordered by key, so the names come out sorted, not in file order. Listing
    // them does not mark them as read.
    for (auto&& [k, v] : *AsTable(node_)) keys.emplace_back(k.str());
    return keys;
}

void DataTable::Error(std::string_view key, std::string_view what) const {
    if (!file_) return;
    // Uses the line of the value itself when the key exists, else that of the table around it.
    const void* at = node_ ? static_cast<const void*>(AsTable(node_)->get(key)) : nullptr;
    file_->AddError(file_->Where(at ? at : node_) + ": " + KeyName(key) + ": " + std::string(what));
}

float DataTable::GetFloat(std::string_view key, float fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return fallback;
    // Whole numbers count as numbers too, so 3 reads as 3.0.
    if (node->is_number()) return static_cast<float>(node->value<double>().value_or(fallback));
    Error(key, std::string("expected a number, found ") + TypeName(*node));
    return fallback;
}

int DataTable::GetInt(std::string_view key, int fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return fallback;
    // Stricter than GetFloat: 3.0 is refused here even though its value is whole.
    if (!node->is_integer()) {
        Error(key, std::string("expected a whole number, found ") + TypeName(*node));
        return fallback;
    }
    // TOML integers have 64 bits, so the range is checked before narrowing; 3000000000 is reported
    // and gives the fallback.
    const int64_t v = node->as_integer()->get();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Error(key, "whole number out of range");
        return fallback;
    }
    return static_cast<int>(v);
}

bool DataTable::GetBool(std::string_view key, bool fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return fallback;
    if (node->is_boolean()) return node->as_boolean()->get();
    Error(key, std::string("expected true or false, found ") + TypeName(*node));
    return fallback;
}

std::string DataTable::GetString(std::string_view key, std::string_view fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return std::string(fallback);
    if (node->is_string()) return node->as_string()->get();
    Error(key, std::string("expected text, found ") + TypeName(*node));
    return std::string(fallback);
}

std::vector<float> DataTable::GetFloats(std::string_view key) const {
    std::vector<float> out;
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return out;
    const toml::array* array = node->as_array();
    if (!array) {
        Error(key, std::string("expected a list of numbers, found ") + TypeName(*node));
        return out;
    }
    for (const toml::node& item : *array) {
        if (!item.is_number()) {
            Error(key, std::string("expected a list of numbers, found ") + TypeName(item) + " in it");
            // One wrong item discards the whole list, so the caller never gets a shorter list
            // whose values have moved to other positions.
            return {};
        }
        out.push_back(static_cast<float>(item.value<double>().value_or(0.0)));
    }
    return out;
}

std::vector<std::string> DataTable::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return out;
    const toml::array* array = node->as_array();
    if (!array) {
        Error(key, std::string("expected a list of texts, found ") + TypeName(*node));
        return out;
    }
    for (const toml::node& item : *array) {
        if (!item.is_string()) {
            Error(key, std::string("expected a list of texts, found ") + TypeName(item) + " in it");
            return {};
        }
        out.push_back(item.as_string()->get());
    }
    return out;
}

Vec3 DataTable::GetVec3(std::string_view key, Vec3 fallback) const {
    if (!Has(key)) return fallback;
    const std::vector<float> v = GetFloats(key);
    if (v.size() != 3) {
        // An empty list can mean that GetFloats has already reported a wrong type, so no second
        // error is added here.
        if (!v.empty()) Error(key, "expected three numbers");
        return fallback;
    }
    return Vec3(v[0], v[1], v[2]);
}

DataTable DataTable::GetTable(std::string_view key) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    // The table returned for a missing key still carries its file and full name, so chained
    // lookups work without null checks and end in fallbacks.
    if (!node) return DataTable(file_, nullptr, KeyName(key));
    if (const toml::table* table = node->as_table()) return DataTable(file_, table, KeyName(key));
    Error(key, std::string("expected a table, found ") + TypeName(*node));
    return DataTable(file_, nullptr, KeyName(key));
}

std::vector<DataTable> DataTable::GetTables(std::string_view key) const {
    std::vector<DataTable> out;
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return out;
    const toml::array* array = node->as_array();
    if (!array) {
        Error(key, std::string("expected a list of tables, found ") + TypeName(*node));
        return out;
    }
    int index = 0;
    for (const toml::node& item : *array) {
        // The index advances for wrong items too, so names match positions in the file: if item 0
        // is not a table, the first one returned is still called key[1].
        const std::string name = KeyName(key) + "[" + std::to_string(index++) + "]";
        if (const toml::table* table = item.as_table()) {
            file_->MarkRead(table);
            out.push_back(DataTable(file_, table, name));
        } else {
            // Unlike the number and text lists, a wrong item is reported and skipped while the
            // good tables are kept.
            Error(key, std::string("expected a list of tables, found ") + TypeName(item) + " in it");
        }
    }
    return out;
}

// ---- DataFile --------------------------------------------------------------------------

DataFile::DataFile() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DataFile::~DataFile() = default;

// Returns a file even for text that does not parse: the error is recorded with its line, the
// document stays empty and lookups give fallbacks. Callers learn of the failure from the errors,
// not from a null pointer.
std::unique_ptr<DataFile> DataFile::Parse(std::string_view text, std::string displayName) {
    std::unique_ptr<DataFile> file(new DataFile());
    file->displayName_ = std::move(displayName);
    try {
        file->impl_->document = toml::parse(text, file->displayName_);
    } catch (const toml::parse_error& e) {
        std::ostringstream line;
        line << file->displayName_ << ":" << e.source().begin.line << ": " << e.description();
        file->AddError(line.str());
    }
    // The root points at the DataFile and at the document in Impl, both on the heap, so it stays
    // valid when the unique_ptr is handed to the caller.
    file->root_ = DataTable(file.get(), &file->impl_->document, "");
    return file;
}

std::unique_ptr<DataFile> DataFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Empty text is valid TOML, so an unreadable path gives an empty document with this single
        // error.
        std::unique_ptr<DataFile> file = Parse("", path.string());
        file->AddError(path.string() + ": cannot be read");
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

// Const so that lookups through const tables can record reads; the set sits behind impl_, where
// constness does not reach.
void DataFile::MarkRead(const void* node) const { impl_->read.insert(node); }

std::string DataFile::Where(const void* node) const {
    std::ostringstream out;
    out << displayName_;
    if (node) {
        const auto& source = static_cast<const toml::node*>(node)->source();
        // toml++ counts lines from 1, so 0 means the node has no position and the file name stands
        // alone.
        if (source.begin.line > 0) out << ":" << source.begin.line;
    }
    return out.str();
}

void DataFile::ReportUnread() {
    if (unreadReported_) return;
    // Only the first call reports, so errors are not doubled. Call it after the last lookup, since
    // a key fetched later would already be listed as unknown.
    unreadReported_ = true;
    // Walks the tables that were asked for; a key inside one that nobody read is a typo or
    // a value that no longer means anything, both worth a line.
    auto walk = [this](auto&& self, const toml::table& table, const std::string& name) -> void {
        for (auto&& [k, v] : table) {
            const std::string keyName = name.empty() ? std::string(k.str()) : name + "." + std::string(k.str());
            if (!impl_->read.count(&v)) {
                AddError(Where(&v) + ": " + keyName + ": unknown key");
                // An unread table gets one line and is not entered, so its keys do not add one
                // each.
                continue;
            }
            if (const toml::table* sub = v.as_table()) {
                // A lambda cannot name itself, so it is passed in as self to recurse.
                self(self, *sub, keyName);
            } else if (const toml::array* array = v.as_array()) {
                int index = 0;
                // Items are not checked for having been read, only the keys of tables among them;
                // names use the same key[index] form as GetTables.
                for (const toml::node& item : *array) {
                    if (const toml::table* sub = item.as_table())
                        self(self, *sub, keyName + "[" + std::to_string(index) + "]");
                    ++index;
                }
            }
        }
    };
    walk(walk, impl_->document, "");
}

bool DataFile::LogErrors() const {
    // The errors are kept after logging, so a second call prints them again.
    for (const std::string& error : errors_) Log::Error(error);
    return Ok();
}

// ---- DataPaths -------------------------------------------------------------------------

std::filesystem::path DataPaths::Root() {
    // The path from SetRoot wins, then a non-empty WILDKIN_DATA, then the built-in directory. This
    // is worked out at each call, so a change affects later calls but not files already loaded.
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("WILDKIN_DATA"); env && *env) return env;
    return WK_SOURCE_DATA_DIR;
}

// An empty path removes the override, because Root takes empty to mean unset.
void DataPaths::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

}  // namespace wk
