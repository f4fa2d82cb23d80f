// PlayerSenses: on the player's root. At start it makes the volume within which creatures
// notice the animal (PlayerSensingVolume, which follows it) and takes it away with the
// animal. The attack volume creatures bite through is the player's "AttackCheckCollider"
// child, a trigger sphere of the template.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class PlayerSensingVolume;

class PlayerSenses : public Behaviour {
public:
    float sensingRadius = 28.0f;
    int sensingLayer = 0;
    Ref<PlayerSensingVolume> volume;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace wk
