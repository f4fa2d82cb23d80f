// GuardedItem: what the guarded quest items share about their guards.
#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace wk {

class Enemy;

// Hides the map marker of every guard that still exists and destroys its object (the
// item it guarded was collected in an earlier session).
void RemoveGuards(const std::vector<Ref<Enemy>>& guards);

}  // namespace wk
