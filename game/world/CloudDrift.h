// CloudDrift: moves a cloud slowly with the wind and brings it back in on the far side
// once it has drifted past the edge of the sky it belongs to, so the sky is never empty.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class CloudDrift : public Behaviour {
public:
    Vec3 wind{1.2f, 0.0f, 0.4f};  // metres per second
    float wrapHalfSize = 700.0f;  // the square of sky, centred on the world, it drifts in

protected:
    void Update() override;
};

}  // namespace wk
