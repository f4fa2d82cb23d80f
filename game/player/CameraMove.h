// CameraMove: a one-second move of the camera to a fixed local pose at start, then the
// SmoothFollow on the same object takes over.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class CameraMove : public Behaviour {
public:
    Vec3 targetPos{0.0f};
    Vec3 targetAngles{0.0f};
    bool isAnimDone = false;

    bool IsAnimDone() const { return isAnimDone; }
    void MovementComplete();

protected:
    void Start() override;
};

}  // namespace wk
