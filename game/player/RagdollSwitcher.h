// RagdollSwitcher: turns a model's ragdoll (the colliders and bodies under this object)
// on after death and off while the animal is alive and animated.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class RagdollSwitcher : public Behaviour {
public:
    // Enables or disables every collider here and below; bodies turn kinematic when the
    // ragdoll is off and simulated (and awake) when it is on.
    void EnableRagdoll(bool enable);
};

}  // namespace wk
