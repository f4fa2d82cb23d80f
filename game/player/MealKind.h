// MealKind: what a completed meal was, for whoever keeps count of the animal's meals.
#pragma once

namespace wk {

enum class MealKind { kNothing, kCreature, kFood, kMushroom };

inline const char* MealKindName(MealKind kind) {
    switch (kind) {
        case MealKind::kCreature: return "creature";
        case MealKind::kFood: return "food";
        case MealKind::kMushroom: return "mushroom";
        case MealKind::kNothing: break;
    }
    return "nothing";
}

}  // namespace wk
