// PlayerModelPoser: keeps the procedural animal of a player model in step with the
// player's situation. The creature rig already poses the parts from the model's animator
// state; this adds what the animator does not know — whether the animal is swimming or in
// the air — and the ground speed the gait should follow (the player's own forward speed,
// steadier than a speed measured from frame to frame).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class CreatureRig;
class ZrPlayer;

class PlayerModelPoser : public Behaviour {
public:
    Ref<ZrPlayer> player;  // found among the parents at start when not set
    Ref<CreatureRig> rig;  // found on the same object at start when not set
    bool canFly = false;   // fliers spread their wings while running and high in the air

protected:
    void Start() override;
    void Update() override;
};

}  // namespace wk
