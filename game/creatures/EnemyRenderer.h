// EnemyRenderer: put at run time on the object of a creature's first renderer; tells the
// creature when that renderer stops or starts being seen, so an unseen creature sleeps.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Enemy;

class EnemyRenderer : public Behaviour {
public:
    Ref<Enemy> parentEnemy;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace wk
