// PinchZoom: two-finger zoom of the camera on this object (field of view, or the
// orthographic size of an orthographic camera).
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class PinchZoom : public Behaviour {
public:
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;
    float minFieldOfView = 20.0f;
    float maxFieldOfView = 90.0f;

protected:
    void Update() override;
};

}  // namespace wk
