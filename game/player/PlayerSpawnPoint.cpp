// PlayerSpawnPoint: lights the fire of an opened spawn point at start.
#include "game/player/PlayerSpawnPoint.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"

namespace wk {

void PlayerSpawnPoint::Start() {
    if (GameObject* fire = fireObj.get()) fire->SetActive(Controller::IsSpawnPointUnlocked(spawnPointNumber));
}

}  // namespace wk
