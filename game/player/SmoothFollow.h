// SmoothFollow: a follow camera that trails its target from behind, easing its yaw and
// height; GameController points it at the player when a scene has one.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class SmoothFollow : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<GameObject> lookAtTransform;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    bool fixYPos = false;
    bool canLook = false;  // kept for templates; has no effect

protected:
    void LateUpdate() override;
};

}  // namespace wk
