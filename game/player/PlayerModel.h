// PlayerModel: sits on the player's animated model and turns its animation events into
// events the player code waits on (a bite lands, a jump ends, the death pose is down).
// Listeners subscribe for one use and drop their subscription when called.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class PlayerModel : public Behaviour {
public:
    Event<> onCompleteAttackComplete;
    Event<> onThrow;
    Event<> onJumpComplete;
    Event<> onEatComplete;
    Event<> onHowlComplete;
    Event<> onDeathComplete;
    Event<> onApplyFireEffect;

    // Animation event handlers (also callable directly).
    void AttackComplete() { onCompleteAttackComplete.Raise(); }
    void Throw() { onThrow.Raise(); }
    void JumpComplete() { onJumpComplete.Raise(); }
    void EatComplete() { onEatComplete.Raise(); }
    void HowlComplete() { onHowlComplete.Raise(); }
    void DeathComplete() { onDeathComplete.Raise(); }
    void FireBreathComplete() { onApplyFireEffect.Raise(); }

protected:
    void Awake() override;
};

}  // namespace wk
