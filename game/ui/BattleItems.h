// BattleItems: the arena's level grid in the menu. When it is shown it builds the twelve
// level buttons from the button template the first time and refreshes their stars after
// that. A level can be started when the level before it has a rating above one star
// (level 1 always); a locked level shows the menu's popup instead.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class BattleButton;
class MenuUI;
class GameObject;

class BattleItems : public Behaviour {
public:
    static constexpr int kLevelCount = 12;
    // "Clear previous level to unlock this one."
    static const std::string& LockedText();

    // Template path of the level button (a BattleButton on its root).
    std::string battleButtonPrefab;
    Ref<GameObject> buttonsParentTransform;  // the grid parent
    Ref<MenuUI> menuUI;                      // its popup tells about locked levels
    // Grid of the buttons under the parent: columns, cell size and gap (UI units).
    int columns = 6;
    Vec2 cellSize{104.0f, 64.0f};
    Vec2 spacing{8.0f, 8.0f};

    // Highest level among the grid's buttons whose stored stars exceed 1 (0 when none).
    int GetMaximumUnlockedLevel() const;
    void OnClickBattleButton(int levelNumber);
    // The submenu's start button: the first level without a clear (the last when all are).
    void OnStartNextLevelPressed();

protected:
    void OnEnable() override;

private:
    void CreateButtons();
};

}  // namespace wk
