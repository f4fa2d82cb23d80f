// SurpriseData: what one surprise pick-up holds: its effect, the creatures a giant may be
// drawn from, the nymph template that brings free points, and the points themselves.
#pragma once

#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace wk {

struct SurpriseData {
    SurpriseItemType type = SurpriseItemType::kFillHunger;
    std::vector<std::string> enemies;  // creature template paths (kEnemyGiant)
    std::string nymph;                 // template path (kFreePoints)
    int val = 0;                       // free points
};

}  // namespace wk
