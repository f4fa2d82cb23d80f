// Propeller: the lightning spell's electric visual. It leaves the caster's face and
// runs ahead along the caster's heading at 25 m/s for 2 s, then is gone.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Transform;

class Propeller : public Behaviour {
public:
    static constexpr float kSpeed = 25.0f;
    static constexpr float kLifetime = 2.0f;

    Ref<GameObject> playerTransform;  // the caster (its heading is read every frame)

    void Init(Transform* player);

protected:
    void Update() override;
};

}  // namespace wk
