// CloudDrift: wind and wrap-around.
#include "game/world/CloudDrift.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace wk {

// Moves by wind times frame time, then shifts x and z by the full square width past an edge,
// keeping the overshoot: at 700, x = 703 becomes -697.
void CloudDrift::Update() {
    Vec3 p = transform().position() + wind * Time::deltaTime();
    const float size = wrapHalfSize * 2.0f;
    if (p.x > wrapHalfSize) p.x -= size;
    if (p.x < -wrapHalfSize) p.x += size;
    if (p.z > wrapHalfSize) p.z -= size;
    if (p.z < -wrapHalfSize) p.z += size;
    transform().SetPosition(p);
}

}  // namespace wk
