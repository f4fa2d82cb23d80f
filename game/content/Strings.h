// Strings: the player-facing texts, one table per language under data/strings/ (zh.toml is
// the game's language), loaded with the other content files through GameData. Code asks
// for a text by its key, "section.name" ("hud.JumpButton"), so a translation or a text fix
// touches one file:
//
//     kit.MakeButton("JumpButton", hud, Strings::Get("hud.JumpButton"), ...);
//
// A key the table lacks logs one line and reads as the key itself, so the gap shows on
// screen instead of crashing.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace wk {

class DataTable;

class StringTable {
public:
    // Every [section] of the file, every name = "text" in it.
    static StringTable Read(const DataTable& root);

    // The text, or nullptr.
    const std::string* Find(std::string_view key) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

class Strings {
public:
    static constexpr const char* kLanguage = "zh";
    static constexpr const char* kFile = "strings/zh.toml";

    static const std::string& Get(std::string_view key);
};

}  // namespace wk
