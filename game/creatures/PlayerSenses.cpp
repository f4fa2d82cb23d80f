// PlayerSenses: the sensing volume's life.
#include "game/creatures/PlayerSenses.h"

#include "engine/scene/GameObject.h"
#include "game/creatures/PlayerSensingVolume.h"
#include "game/player/ZrPlayer.h"

namespace wk {

// Makes one sensing volume for the player on the same object and destroys that volume's whole
// object along with this component; without a ZrPlayer, or with a volume already set, nothing is
// made.
void PlayerSenses::Start() {
    auto* player = GetComponent<ZrPlayer>();
    if (!player || volume) return;
    volume = PlayerSensingVolume::Create(engine(), *player, sensingRadius, sensingLayer);
}

void PlayerSenses::OnDestroy() {
    if (PlayerSensingVolume* v = volume.get()) Object::Destroy(&v->gameObject());
}

}  // namespace wk
