// WeatherFollower: keeps the world's weather particles (falling snow, drifting embers,
// fireflies, pollen) round the main camera, so a few hundred particles fill the view
// wherever the animal goes. The particles themselves stay where they were emitted.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class WeatherFollower : public Behaviour {
public:
    Vec3 offset{0.0f, 6.0f, 0.0f};  // from the camera to the middle of the emitting volume

protected:
    void LateUpdate() override;
};

}  // namespace wk
