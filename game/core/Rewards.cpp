/*
 * Pays earned points in a fixed order: multiplier, store, then the session if one is running.
 */
#include "game/core/Rewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/SessionPort.h"

namespace wk {

int Rewards::Pay(int points, int type, int extra) {
    const int64_t paid = PointsMultiplayerController::Apply(points);
    Controller::AddCurrency(paid);
    // The store gets the full 64-bit amount; the session and the caller get it limited to int's
    // range instead of wrapped.
    const int shown =
        static_cast<int>(std::clamp<int64_t>(paid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (SessionPort* session = SessionPort::Current()) session->UpdateData(shown, type, extra);
    return shown;
}

}  // namespace wk
