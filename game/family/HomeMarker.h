// HomeMarker: the den's doorstep. Walking into it with the mate following brings the
// family home: the player is moved to its home position and the family gathers in front
// of it — where the mate gives birth to the cub, once.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class Collider;

class HomeMarker : public Behaviour {
public:
    static constexpr int kMateNumber = 1;
    static constexpr float kRearmSeconds = 10.0f;

    // True when the player arriving now would be brought home.
    static bool WouldBringHome();

    void OnTriggerEnter(Collider& other) override;

private:
    bool armed_ = true;
};

}  // namespace wk
