// Water: marks a water body (tagged "Water"). The player keeps the one it is touching
// and tells it when drinking starts and ends; the water itself needs nothing more.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class Water : public Behaviour {
public:
    void StartDrink() {}
    void EndDrink() {}
};

}  // namespace wk
