// SurpriseObjectController: choosing and activating the surprises.
#include "game/player/SurpriseObjectController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"
#include "game/player/SurpriseObject.h"

namespace wk {

// Init works only in offline mode: it asks GetRandomUniqueIndexes for half of the child places,
// then activates each chosen SurpriseObject with its own random draw from surprisesData, so two
// places may hold the same surprise.
std::vector<int> SurpriseObjectController::GetRandomUniqueIndexes(int maxRandomNumber, int maxArrayCount) {
    std::vector<int> out;
    // The cap lets the loop end, since repeats are rejected: 5 wanted from a range of 3 yields 3
    // numbers. Negative arguments count as 0.
    const int wanted = std::min(std::max(0, maxArrayCount), std::max(0, maxRandomNumber));
    while (static_cast<int>(out.size()) < wanted) {
        const int i = Random::Range(0, maxRandomNumber);
        if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    }
    return out;
}

void SurpriseObjectController::Init() {
    if (Controller::gameModeType != GameModeType::kOffline) return;
    if (surprisesData.empty()) {
        Log::Warning("SurpriseObjectController: no surprises to hand out; the pick-ups stay hidden");
        return;
    }
    const int n = transform().childCount();
    // The halving rounds down: 7 children give 3 places, a single child none.
    for (int index : GetRandomUniqueIndexes(n, n / 2)) {
        GameObject& child = transform().GetChild(index)->gameObject();
        auto* surprise = child.GetComponent<SurpriseObject>();
        // A child without the component still uses up its draw, so fewer may be placed.
        if (!surprise) continue;
        const int pick = Random::Range(0, static_cast<int>(surprisesData.size()));
        child.SetActive(true);
        surprise->Init(surprisesData[static_cast<std::size_t>(pick)]);
        ++placed_;
    }
}

}  // namespace wk
