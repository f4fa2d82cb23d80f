// ArenaStars: the arena's level ratings in the preference store, plain integers under
// "battleModeKey" + level, written at once. The level grid shows them; the arena writes
// them when a level is won.
#pragma once

#include <string>

namespace wk {

class ArenaStars {
public:
    ArenaStars() = delete;

    static constexpr const char* battleModeKey = "battleModeKey";
    static constexpr int kMaxStars = 3;

    static std::string StarsKey(int levelNumber) { return battleModeKey + std::to_string(levelNumber); }
    // Stored stars of the level (0 when none).
    static int GetStars(int levelNumber);
    static void SetStars(int levelNumber, int starCount);
};

}  // namespace wk
