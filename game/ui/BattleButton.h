// BattleButton: one level button of the arena's level grid — the level number and three
// stars, filled as far as the level's stored rating goes (ArenaStars keeps the ratings).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/ArenaStars.h"

namespace wk {

class GameObject;
class Text;

class BattleButton : public Behaviour {
public:
    static constexpr const char* battleModeKey = ArenaStars::battleModeKey;
    static constexpr int kMaxStars = ArenaStars::kMaxStars;

    struct StarGroup {
        Ref<GameObject> emptyStar;
        Ref<GameObject> filledStar;
    };

    Ref<Text> levelText;
    std::vector<StarGroup> stars;
    // Looks of the button's image while the level can be started and while it is locked.
    Vec4 openColor{0.95f, 0.55f, 0.18f, 1.0f};
    Vec4 lockedColor{0.40f, 0.44f, 0.50f, 1.0f};

    static std::string StarsKey(int levelNumber) { return ArenaStars::StarsKey(levelNumber); }
    // Stored stars of the level (0 when none).
    static int GetStars(int levelNumber) { return ArenaStars::GetStars(levelNumber); }
    static void SetStars(int levelNumber, int starCount) { ArenaStars::SetStars(levelNumber, starCount); }

    int LevelNumber() const { return levelNumber_; }
    // Shows the level, hooks the click to `onClick(level)` and shows its stars.
    void Init(int levelNumber, std::function<void(int)> onClick);
    void UpdateStars();
    // Greys the button out while the level is locked (a press still explains why).
    void ShowLocked(bool locked);

private:
    int levelNumber_ = 0;
};

}  // namespace wk
