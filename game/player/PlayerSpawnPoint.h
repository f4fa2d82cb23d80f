// PlayerSpawnPoint: a place the animal may appear at. Its fire shows once the spawn
// point has been opened at its bonfire.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;

class PlayerSpawnPoint : public Behaviour {
public:
    int spawnPointNumber = 0;
    Ref<GameObject> fireObj;

protected:
    void Start() override;
};

}  // namespace wk
