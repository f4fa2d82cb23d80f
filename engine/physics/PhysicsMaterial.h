// PhysicsMaterial: how a collider's surface grips and bounces. When two surfaces touch,
// friction and bounciness are each averaged over the pair.
#pragma once

namespace wk {

struct PhysicsMaterial {
    float friction = 0.6f;    // 0 slides like ice; about 1 grips like rubber
    float bounciness = 0.0f;  // 0 stops dead; 1 bounces back at full speed
};

}  // namespace wk
