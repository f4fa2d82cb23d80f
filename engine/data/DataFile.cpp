// The TOML side of the data files. toml++ stays inside this file: callers see DataTable.
#include "engine/data/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include <toml++/toml.h>

#include "engine/core/Log.h"

#ifndef WK_SOURCE_DATA_DIR
// Used when the build defines no data folder; being relative, it depends on the working directory.
#define WK_SOURCE_DATA_DIR "data"
#endif

namespace wk {

// Keeps the toml++ types out of the header. `read` identifies nodes by address, so the document
// must not change once tables have been read from it.
struct DataFile::Impl {
    toml::table document;
    std::unordered_set<const void*> read;
};

namespace {

// Nothing checks the cast: the pointer must have come from a toml::table.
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

// A function-local static is built on first use, so the root can be set at any point during
// start-up.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

// ---- DataTable -------------------------------------------------------------------------

const void* DataTable::Locate(std::string_view key) const {
    // The table's own value wins over the defaults. This lookup leaves no read mark, so presence
    // checks and error messages do not make an unknown key look used.
    const toml::node* found = node_ ? AsTable(node_)->get(key) : nullptr;
    if (!found && defaults_) found = AsTable(defaults_)->get(key);
    return found;
}

const void* DataTable::Find(std::string_view key) const {
    const void* found = Locate(key);
    // Only the node found is marked; a default hidden behind the table's own value gets no mark
    // from this call.
    if (found) file_->MarkRead(found);
    return found;
}

bool DataTable::Missing(std::string_view key) const {
    if (Locate(key)) return false;
    // A table that is itself absent has a null node_ and stays quiet here, so it does not add an
    // error for each required key inside it.
    if (node_) Error(key, "is missing");
    return true;
}

float DataTable::Finite(std::string_view key, double value, float fallback) const {
    // A float holds up to about 3.4e38; beyond it (1e308) the value would read as infinite.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    Error(key, "must be a finite number");
    return fallback;
}

std::string DataTable::KeyName(std::string_view key) const {
    // Keys of the root stand alone; deeper ones get a path, so key "count" in table "waves[0]"
    // reads "waves[0].count".
    return name_.empty() ? std::string(key) : name_ + "." + std::string(key);
}

bool DataTable::Has(std::string_view key) const { return Locate(key) != nullptr; }

std::vector<std::string> DataTable::Keys() const {
    // The parser keeps a table sorted by key; the file's order is the order its writer
    // meant (a wave's creatures, a ladder's levels), so put them back in it.
    struct Entry {
        toml::source_position at;
        std::string key;
    };
    std::vector<Entry> entries;
    // Only the table's own keys are listed, not those of its defaults, and listing them does not
    // mark them as read.
    if (!node_) return {};
    for (auto&& [k, v] : *AsTable(node_)) entries.push_back({k.source().begin, std::string(k.str())});
    // The column settles keys that share a line: { b = 1, a = 2 } gives b, then a.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (Entry& e : entries) keys.push_back(std::move(e.key));
    return keys;
}

void DataTable::Error(std::string_view key, std::string_view what) const {
    if (!file_) return;
    // Points at the value if there is one, which may lie in the defaults, and otherwise at the
    // table that should hold it.
    const void* at = Locate(key);
    file_->AddError(file_->Where(at ? at : node_) + ": " + KeyName(key) + ": " + std::string(what));
}

float DataTable::GetFloat(std::string_view key, float fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return fallback;
    // Whole numbers pass too, so a value written as 3 reads as 3.0.
    if (node->is_number()) return Finite(key, node->value<double>().value_or(fallback), fallback);
    Error(key, std::string("expected a number, found ") + TypeName(*node));
    return fallback;
}

int DataTable::GetInt(std::string_view key, int fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return fallback;
    // A value written as 3.0 is a floating-point number in TOML and is refused, not rounded.
    if (!node->is_integer()) {
        Error(key, std::string("expected a whole number, found ") + TypeName(*node));
        return fallback;
    }
    // TOML integers have 64 bits, so the range is checked before narrowing: with a 32-bit int,
    // 3000000000 gives an error and the fallback, not a wrapped number.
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
    // Nothing is converted: 1 or "true" in quotes is an error and gives the fallback.
    if (node->is_boolean()) return node->as_boolean()->get();
    Error(key, std::string("expected true or false, found ") + TypeName(*node));
    return fallback;
}

std::string DataTable::GetString(std::string_view key, std::string_view fallback) const {
    auto* node = static_cast<const toml::node*>(Find(key));
    if (!node) return std::string(fallback);
    // An empty text is accepted here; RequireString is the one that refuses it.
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
    // One bad item empties the whole result, so a caller never gets a shortened list whose later
    // numbers have moved up. An empty result can therefore mean absent, refused or really empty.
    for (const toml::node& item : *array) {
        if (!item.is_number()) {
            Error(key, std::string("expected a list of numbers, found ") + TypeName(item) + " in it");
            return {};
        }
        const double v = item.value<double>().value_or(0.0);
        // TOML allows inf and nan, and a double such as 1e39 is finite yet too large for a float.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Error(key, "must be finite numbers");
            return {};
        }
        out.push_back(static_cast<float>(v));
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
    // As in GetFloats, the list is taken whole or not at all.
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
    // GetFloats returns an empty list for a refused value as well as for [], so the error count
    // tells them apart: if it has not moved, only the length is wrong.
    const std::size_t before = file_->Errors().size();
    const std::vector<float> v = GetFloats(key);
    if (v.size() != 3) {
        // Not again when the list was refused already (text in it, a number not finite).
        if (file_->Errors().size() == before) Error(key, "expected three numbers");
        return fallback;
    }
    return Vec3(v[0], v[1], v[2]);
}

// The Require readers do not stop at a failure: they record an error and return a zero or empty
// value, so one load can gather several mistakes. Missing reports an absent key, the getter a
// wrong type.
float DataTable::RequireFloat(std::string_view key) const { return Missing(key) ? 0.0f : GetFloat(key, 0.0f); }
int DataTable::RequireInt(std::string_view key) const { return Missing(key) ? 0 : GetInt(key, 0); }
bool DataTable::RequireBool(std::string_view key) const { return Missing(key) ? false : GetBool(key, false); }
Vec3 DataTable::RequireVec3(std::string_view key) const { return Missing(key) ? Vec3(0.0f) : GetVec3(key, Vec3(0.0f)); }

std::string DataTable::RequireString(std::string_view key) const {
    if (Missing(key)) return {};
    // Not null once Missing has returned false. The type test below keeps a wrong type, which
    // GetString has already reported, from getting a second error.
    const auto* node = static_cast<const toml::node*>(Locate(key));
    std::string text = GetString(key);
    if (text.empty() && node->is_string()) Error(key, "must not be empty");
    return text;
}

std::vector<std::string> DataTable::RequireStrings(std::string_view key) const {
    if (Missing(key)) return {};
    const auto* node = static_cast<const toml::node*>(Locate(key));
    std::vector<std::string> texts = GetStrings(key);
    // A list refused for a bad item also comes back empty; looking at the array itself keeps that
    // case to one error.
    if (texts.empty() && node->is_array() && node->as_array()->empty()) Error(key, "must not be an empty list");
    return texts;
}

DataTable DataTable::GetTable(std::string_view key) const {
    // The same table of the defaults stands behind it (a species' animator lengths).
    const void* inherited = nullptr;
    if (defaults_) {
        const toml::node* d = AsTable(defaults_)->get(key);
        // When the table lacks the key, Locate returns the defaults' node itself, which then
        // serves as the main table with nothing behind it. When both have it, they are layered:
        // own { walk = 2 } over defaults { walk = 1, run = 3 } reads walk 2 and run 3. The mark
        // lets ReportUnread look inside the defaults' table.
        if (d && d->is_table() && d != static_cast<const toml::node*>(Locate(key))) {
            inherited = d->as_table();
            file_->MarkRead(d);
        }
    }
    auto* node = static_cast<const toml::node*>(Find(key));
    // An absent table comes back as a view with no node: its optional readers return fallbacks and
    // its required ones stay quiet, so callers need no null check.
    if (!node) return DataTable(file_, nullptr, KeyName(key));
    if (const toml::table* table = node->as_table()) return DataTable(file_, table, KeyName(key), inherited);
    Error(key, std::string("expected a table, found ") + TypeName(*node));
    return DataTable(file_, nullptr, KeyName(key));
}

DataTable DataTable::RequireTable(std::string_view key) const {
    // The test of node_ keeps a missing parent from being reported again for every table expected
    // inside it.
    if (node_ && !Locate(key)) Error(key, "the table is missing");
    return GetTable(key);
}

DataTable DataTable::Inheriting(const DataTable& defaults) const {
    DataTable t = *this;
    // A table is not made its own fallback, as could happen when the defaults are one of the
    // tables being read. Only the node of `defaults` is taken; anything that table inherits itself
    // is not followed.
    if (defaults.node_ != node_) t.defaults_ = defaults.node_;
    return t;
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
        // The index also counts refused items, so "waves[2]" is the third entry as written in the
        // file.
        const std::string name = KeyName(key) + "[" + std::to_string(index++) + "]";
        if (const toml::table* table = item.as_table()) {
            file_->MarkRead(table);
            out.push_back(DataTable(file_, table, name));
        } else {
            // Unlike in the number and text lists, a wrong item is only left out; the tables
            // around it are still returned.
            Error(key, std::string("expected a list of tables, found ") + TypeName(item) + " in it");
        }
    }
    return out;
}

// ---- DataFile --------------------------------------------------------------------------

DataFile::DataFile() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
DataFile::~DataFile() = default;

std::unique_ptr<DataFile> DataFile::Parse(std::string_view text, std::string displayName) {
    std::unique_ptr<DataFile> file(new DataFile());
    file->displayName_ = std::move(displayName);
    try {
        file->impl_->document = toml::parse(text, file->displayName_);
    } catch (const toml::parse_error& e) {
        // After a parse error the document stays an empty table, so the caller still gets a usable
        // file, with the error recorded in it.
        std::ostringstream line;
        line << file->displayName_ << ":" << e.source().begin.line << ": " << e.description();
        file->AddError(line.str());
    }
    // Tables hold raw pointers to the file and its document, so none may be used after the
    // DataFile is destroyed.
    file->root_ = DataTable(file.get(), &file->impl_->document, "");
    return file;
}

std::unique_ptr<DataFile> DataFile::Load(const std::filesystem::path& path) {
    // Parsing empty text gives a valid file without keys to carry the error, so Load returns an
    // object on these paths too, not null.
    auto refused = [&](const char* what) {
        std::unique_ptr<DataFile> file = Parse("", path.string());
        file->AddError(path.string() + ": " + what);
        return file;
    };
    std::error_code ec;
    // On some platforms a folder opens like a file and fails only when read, so it is ruled out
    // first. The error_code overload does not throw; if the check itself fails, opening the stream
    // decides.
    if (std::filesystem::is_directory(path, ec)) return refused("is a folder, not a data file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refused("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return refused("cannot be read");
    std::unique_ptr<DataFile> file = Parse(text.str(), path.string());
    // Comments alone hold nothing: a file emptied by mistake must not start on nothing.
    if (file->Ok() && file->impl_->document.empty()) file->AddError(path.string() + ": holds no values");
    return file;
}

// Const because the const readers of DataTable call it; the set can still change, as constness
// stops at the impl_ pointer.
void DataFile::MarkRead(const void* node) const { impl_->read.insert(node); }

std::string DataFile::Where(const void* node) const {
    std::ostringstream out;
    out << displayName_;
    if (node) {
        const auto& source = static_cast<const toml::node*>(node)->source();
        // A line of 0 means the node has no position in the text, so only the file name is given.
        if (source.begin.line > 0) out << ":" << source.begin.line;
    }
    return out.str();
}

void DataFile::ReportUnread() {
    // Call this after everything has been read: whatever is unmarked by then is reported, and a
    // second call does nothing.
    if (unreadReported_) return;
    unreadReported_ = true;
    // Walks the tables that were asked for; a key inside one that nobody read is a typo or
    // a value that no longer means anything, both worth a line.
    auto walk = [this](auto&& self, const toml::table& table, const std::string& name) -> void {
        for (auto&& [k, v] : table) {
            const std::string keyName = name.empty() ? std::string(k.str()) : name + "." + std::string(k.str());
            // An unread table gets a single line, and the walk does not go into it to list its
            // keys as well.
            if (!impl_->read.count(&v)) {
                AddError(Where(&v) + ": " + keyName + ": unknown key");
                continue;
            }
            if (const toml::table* sub = v.as_table()) {
                self(self, *sub, keyName);
            } else if (const toml::array* array = v.as_array()) {
                int index = 0;
                // Plain items count as read along with their list; only tables in it are walked.
                // The index advances for every item, so the names match those GetTables gives.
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
    // Every recorded error is logged, not just the first, so a data file can be corrected in one
    // go.
    for (const std::string& error : errors_) Log::Error(error);
    return Ok();
}

// ---- DataPaths -------------------------------------------------------------------------

std::filesystem::path DataPaths::Root() {
    // A root given to SetRoot wins, then the environment variable, then the build's folder. The
    // choice is made afresh on each call; setting an empty path removes the override, and an empty
    // variable counts as unset.
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("WILDKIN_DATA"); env && *env) return env;
    return WK_SOURCE_DATA_DIR;
}

void DataPaths::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

}  // namespace wk
