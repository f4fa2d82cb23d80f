// SurpriseObjectController: the world's surprise pick-ups. Its children are the places a
// surprise may stand (inactive in the scene); when the player arrives in the offline
// world, half of them, chosen at random, are given a surprise drawn from surprisesData and
// activated.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/content/SurpriseData.h"

namespace wk {

class SurpriseObjectController : public Behaviour {
public:
    std::vector<SurpriseData> surprisesData;

    void Init();
    // `maxArrayCount` distinct numbers drawn uniformly from [0, maxRandomNumber) (all of
    // them when fewer exist).
    static std::vector<int> GetRandomUniqueIndexes(int maxRandomNumber, int maxArrayCount);
    int PlacedCount() const { return placed_; }

private:
    int placed_ = 0;
};

}  // namespace wk
