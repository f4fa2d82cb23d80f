// FireFlicker: makes a fire live — its light wavers in brightness and the flame mesh
// sways and breathes a little, each fire on its own rhythm.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class FireFlicker : public Behaviour {
public:
    float amount = 0.25f;  // share of the brightness that wavers
    float phase = 0.0f;    // sets one fire apart from another

protected:
    void Start() override;
    void Update() override;

private:
    float baseIntensity_ = -1.0f;
};

}  // namespace wk
