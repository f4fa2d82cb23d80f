// PreferenceSchema: the one table the preference store keeps, in the two forms it takes:
// the statement that creates it, and the text SQLite keeps of it in the file, against
// which every opened file is compared (an edited definition would refuse the writes).
#pragma once

#include <string>

namespace wk::PreferenceSchema {

inline constexpr const char* kTableName = "prefs";

// Everything after "CREATE TABLE"; SQLite stores the definition from the table name on.
inline constexpr const char* kTableBody =
    "prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('text', 'int', 'float')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

inline std::string CreateStatement() { return std::string("CREATE TABLE IF NOT EXISTS ") + kTableBody; }
inline std::string StoredDefinition() { return std::string("CREATE TABLE ") + kTableBody; }

}  // namespace wk::PreferenceSchema
