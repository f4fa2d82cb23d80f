// EnemyCreatorPlace: a hand-placed group of creatures at a landmark — small ones around
// it and an optional big one — provoked all at once when the player walks into one of
// its EnemyTrigger volumes.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Enemy;
class ZrPlayer;

class EnemyCreatorPlace : public Behaviour {
public:
    std::vector<Ref<Enemy>> smallEnemies;
    Ref<Enemy> bigEnemy;

    void ProvokeSmallEnemies(ZrPlayer* player);
    void ProvokeBigEnemy(ZrPlayer* player);

protected:
    void Start() override;
};

}  // namespace wk
