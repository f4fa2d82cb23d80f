// CameraShake: shakes the camera through its animator's shake trigger.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Animator;

class CameraShake : public Behaviour {
public:
    Ref<Animator> animator;  // found on this object when not set

    void ShakeCamera();

protected:
    void Start() override;
};

}  // namespace wk
