// PlayerModel: routes the model's animation event messages to its events.
#include "game/player/PlayerModel.h"

#include "game/player/PlayerAnimatorNames.h"

namespace wk {

// The names bound here are the ones BuildPlayerAnimatorController puts on its states; an event
// name missing here would reach no listener.
void PlayerModel::Awake() {
    namespace N = PlayerAnimatorNames;
    OnMessage(N::kEventAttackComplete, [this](const std::any&) { AttackComplete(); });
    OnMessage(N::kEventThrow, [this](const std::any&) { Throw(); });
    OnMessage(N::kEventJumpComplete, [this](const std::any&) { JumpComplete(); });
    OnMessage(N::kEventEatComplete, [this](const std::any&) { EatComplete(); });
    OnMessage(N::kEventHowlComplete, [this](const std::any&) { HowlComplete(); });
    OnMessage(N::kEventDeathComplete, [this](const std::any&) { DeathComplete(); });
    // Raises onApplyFireEffect, at 1.2 of the fire breath state's 1.5 length, so before the pose
    // has ended.
    OnMessage(N::kEventFireBreathComplete, [this](const std::any&) { FireBreathComplete(); });
}

}  // namespace wk
