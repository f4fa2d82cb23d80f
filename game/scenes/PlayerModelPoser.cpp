// PlayerModelPoser: swimming, flying and gait speed of the player's procedural model.
#include "game/scenes/PlayerModelPoser.h"

#include <cmath>

#include "engine/procgen/CreatureRig.h"
#include "game/player/ZrPlayer.h"

namespace wk {

void PlayerModelPoser::Start() {
    if (!player) player = GetComponentInParent<ZrPlayer>();
    if (!rig) rig = GetComponent<CreatureRig>();
}

void PlayerModelPoser::Update() {
    CreatureRig* r = rig.get();
    ZrPlayer* p = player.get();
    if (!r || !p) return;
    const bool dead = p->state == Constants::PlayerState::kPlayerDead;
    const bool moving =
        p->state == Constants::PlayerState::kPlayerWalking || p->state == Constants::PlayerState::kPlayerRunning;
    r->swimming = p->isOnWater && !dead;
    // A flier is airborne while high flying or gliding, and shows flight while it runs.
    r->flying = canFly && !dead &&
                (p->isInAir || p->isHighFlying ||
                 (p->state == Constants::PlayerState::kPlayerRunning && p->movingVec.y > 0.0f));
    r->speedOverride = moving ? std::abs(p->movingVec.y) : 0.0f;
}

}  // namespace wk
