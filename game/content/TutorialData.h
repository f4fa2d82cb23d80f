// TutorialData: the one-time hints (data/tutorial/hints.toml), one row per object that
// explains itself on first sight: the object's name as key, the hint as value. The file
// lists `name = "hint"` lines; a name that no object of the game carries a check for, an
// empty hint or a name listed twice is an error of the file and the game does not start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wk {

class DataFile;

struct TutorialData {
    std::string key;    // an object's name
    std::string value;  // the hint shown for it
};

struct TutorialHints {
    static constexpr const char* kFile = "tutorial/hints.toml";

    // Every object name that asks for a hint: the HUD's widgets and the menu's pages that
    // carry a TutorialCheck, and the sight cues the scene places for the first creature,
    // kill, family member, boss and chest. The scene builder puts a check on each, and a
    // test holds it to that.
    static const std::vector<std::string_view>& CheckNames();
    static bool IsCheckName(std::string_view name);

    std::vector<TutorialData> rows;

    static TutorialHints Read(DataFile& file);
};

}  // namespace wk
