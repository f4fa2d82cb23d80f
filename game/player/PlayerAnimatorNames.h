// PlayerAnimatorNames: every animator parameter, state and animation event the player
// code uses, in one place, so the code and the controller built for the templates agree.
#pragma once

namespace wk::PlayerAnimatorNames {

// Floats.
inline constexpr const char* kSpeedY = "SpeedY";
inline constexpr const char* kSpeedX = "SpeedX";

// Bools.
inline constexpr const char* kIsInWater = "IsInWater";
inline constexpr const char* kIsInAir = "IsInAir";
inline constexpr const char* kIsDead = "IsDead";

// Triggers.
inline constexpr const char* kInAir = "InAir";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kAttack2 = "Attack2";
inline constexpr const char* kGotHit = "GotHit";
inline constexpr const char* kDead = "Dead";
inline constexpr const char* kEat = "Eat";
inline constexpr const char* kBreathFire = "BreathFire";
inline constexpr const char* kHowl = "Howl";
inline constexpr const char* kJumpAndPlay = "JumpAndPlay";

// States (named after the procedural poses that draw them).
inline constexpr const char* kStateIdle = "Idle";
inline constexpr const char* kStateWalk = "Walk";
inline constexpr const char* kStateRun = "Run";
inline constexpr const char* kStateSwim = "Swim";
inline constexpr const char* kStateFly = "Fly";
inline constexpr const char* kStateJump = "Jump";
inline constexpr const char* kStateBite = "Bite";
inline constexpr const char* kStateBiteSide = "BiteSide";
inline constexpr const char* kStateHit = "Hit";
inline constexpr const char* kStateEat = "Eat";
inline constexpr const char* kStateHowl = "Howl";
inline constexpr const char* kStateFireBreath = "FireBreath";
inline constexpr const char* kStateDeath = "Death";
inline constexpr const char* kStateJumpAndPlay = "JumpAndPlay";

// Animation events the model sends (PlayerModel turns them into events).
inline constexpr const char* kEventAttackComplete = "AttackComplete";
inline constexpr const char* kEventThrow = "Throw";
inline constexpr const char* kEventJumpComplete = "JumpComplete";
inline constexpr const char* kEventEatComplete = "EatComplete";
inline constexpr const char* kEventHowlComplete = "HowlComplete";
inline constexpr const char* kEventDeathComplete = "DeathComplete";
inline constexpr const char* kEventFireBreathComplete = "FireBreathComplete";

// The camera's own animator.
inline constexpr const char* kCameraShakeTrigger = "CameraShakeTrigger";

}  // namespace wk::PlayerAnimatorNames
