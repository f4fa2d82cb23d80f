// EnemyNormalTransform: the local pose restored when a carried creature is dropped.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class EnemyNormalTransform : public Behaviour {
public:
    Vec3 normalPosition{0.0f};
    Vec3 normalAngles{0.0f};
};

}  // namespace wk
