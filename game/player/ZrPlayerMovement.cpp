// ZrPlayer: steering, the state guard, model heights, jumping and attacking, the physics
// step and the per-frame turning (toward an attacker, along the slope).
#include "game/player/ZrPlayer.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/PoseMath.h"
#include "game/core/HudPort.h"
#include "game/world/Water.h"
#include "game/player/ZrPlayerShared.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;
using namespace zrplayer;

namespace {
// Well past the end of the longest bite animation.
constexpr float kBiteFallbackSeconds = 1.5f;
}  // namespace

// ---- State ----

void ZrPlayer::ApplyGuardedState(PlayerState newState, bool isForcing) {
    // Plain kPlayerJumping is not in this list, so an ordinary request may end it here; Move keeps
    // its own, longer list that does include it.
    const bool locked = state == PS::kPlayerJumpingUp || state == PS::kPlayerJumpingDown ||
                        state == PS::kPlayerAttacking || state == PS::kPlayerDead;
    // An unforced request needs a new state and an unlocked one. A forced request passes even from
    // a locked state or to the same state, and only death refuses it.
    if ((newState != state && !locked) || (isForcing && state != PS::kPlayerDead)) {
        state = newState;
        // A bite or a jump plays its own animation: the howl's "Idle" would cut it short
        // and its end would never come.
        if (newState == PS::kPlayerAttacking || newState == PS::kPlayerJumping) {
            if (isHowling) {
                // StopHowling does not touch the subscription, so it is dropped here first; left
                // connected, it could end a later howl.
                howlCompleteConnection_.Disconnect();
                StopHowling(false);
                // A howl asked for in the same frame would otherwise win over the bite.
                if (Animator* a = animator_.get(); a && a->HasParameter(N::kHowl)) a->ResetTrigger(N::kHowl);
            }
        } else {
            StopHowl();
        }
    }
}

void ZrPlayer::SetState(PlayerState newState, bool isForcing) { ApplyGuardedState(newState, isForcing); }

void ZrPlayer::Move(Vec2 input) {
    heldMoveInput = input;
    if (!isCameraRotationComplete) return;
    if (state == PS::kPlayerJumping || state == PS::kPlayerJumpingUp || state == PS::kPlayerJumpingDown ||
        state == PS::kPlayerAttacking || state == PS::kPlayerDead)
        return;
    movingVec = input;
    state = PS::kPlayerIdle;
    if (isDrinking) onEndDrink.Raise();
    if (isHowling) return;
    // The gait follows the speed the body will go at: a slow stick on a double run runs.
    const float gaitSpeed = isDoubleRun ? movingVec.y * 2.0f : movingVec.y;
    if (gaitSpeed > 0.0f && gaitSpeed < 4.0f)
        Walk();
    else
        Run(false);
}

// In the air only the trigger fires and the state is left alone, so a call from Move leaves it at
// the idle set there.
void ZrPlayer::Walk() {
    if (isInAir)
        FireTrigger(N::kInAir);
    else
        ApplyGuardedState(PS::kPlayerWalking, false);
    if (canFlyOnWalk) {
        if (canFly) targetModelYPos = flyingModelYPos;
    } else {
        SetGroundedPos(false);
    }
}

void ZrPlayer::Run(bool isForced) {
    if (isOnWater && canSwim)
        ApplyGuardedState(PS::kPlayerWalking, false);  // swimming is walking
    else
        ApplyGuardedState(PS::kPlayerRunning, isForced);
    // A swimmer, or a request the guard refused, leaves here with its model height unchanged.
    if (state != PS::kPlayerRunning) return;
    if (movingVec.y > 0.0f && canFly) targetModelYPos = flyingModelYPos;
    if (movingVec.y <= 0.0f) SetGroundedPos(false);
}

// When already idle the guard is skipped, even if forced, so a howl in progress is not stopped.
// The model height is settled in either case.
void ZrPlayer::BecomeIdle(bool isForcing) {
    if (isInAir) FireTrigger(N::kInAir);
    if (state != PS::kPlayerIdle) ApplyGuardedState(PS::kPlayerIdle, isForcing);
    SetGroundedPos(false);
}

Sequence ZrPlayer::GoToIdleSequence(float delay, bool isForcing) {
    co_await WaitSeconds{delay};
    // Checked after the wait because the animal may die during the delay. A high flier goes back
    // to running instead, since its climb in Update works only in that state.
    if (state == PS::kPlayerDead) co_return;
    if (isHighFlying)
        Run(true);
    else
        BecomeIdle(isForcing);
}

void ZrPlayer::GoToIdle(float delay, bool isForcing) { StartSequence(GoToIdleSequence(delay, isForcing)); }

// A named Invoke rather than a sequence, so that a pending one can be cancelled and asked about by
// name; GoToIdle offers neither.
void ZrPlayer::GoToIdleForced(float delay) {
    Invoke("GoToIdleForced", delay, [this] {
        if (state != PS::kPlayerDead) BecomeIdle(true);
    });
}

void ZrPlayer::CancelGoToIdleForced() { CancelInvoke("GoToIdleForced"); }
bool ZrPlayer::IsGoToIdleForcedPending() const { return IsInvoking("GoToIdleForced"); }

void ZrPlayer::SetGroundedPos(bool isForcedGround) {
    // An animal that neither flies nor swims keeps its target height unless the ground is forced
    // or it is a cub with its own swim setting.
    if (!(canFly || canChangeModelPosForSwim || canSwim || isForcedGround || (isCub && changeSwimPosForCub))) return;
    // Swimming height needs water, canSwim and no forcing. A flier on water that cannot swim gets
    // the grounded height.
    targetModelYPos = (isOnWater && !isForcedGround && canSwim) ? swimmingYPos : groundedModelYPos;
}

void ZrPlayer::SetFlyingPos() {
    if (canFly) targetModelYPos = flyingModelYPos;
}

void ZrPlayer::SetAttackingPos() {
    if (canFly) targetModelYPos = attackModelYPos;
}

void ZrPlayer::StartDoubleRun() {
    isDoubleRun = true;
    onHighSpeedStart.Raise();
}

void ZrPlayer::EndDoubleRun() {
    isDoubleRun = false;
    onHighSpeedEnd.Raise();
}

void ZrPlayer::StartHighFly() { onStartHighFly.Raise(); }
void ZrPlayer::EndHighFly() { onEndHighFly.Raise(); }

// The first enemy to ask keeps the animal's gaze; later ones get false until that same enemy calls
// StopLookAt. A null enemy also gives false.
bool ZrPlayer::MakeLookAt(Behaviour* enemy) {
    if (rotationTargetEnemy) return false;
    rotationTargetEnemy = enemy;
    return enemy != nullptr;
}

void ZrPlayer::StopLookAt(Behaviour* enemy) {
    if (rotationTargetEnemy.get() == enemy) rotationTargetEnemy.reset();
}

void ZrPlayer::CameraRotationComplete() {
    isCameraRotationComplete = true;
    if (heldMoveInput != Vec2{0.0f}) Move(heldMoveInput);
}

// ---- Action entry points ----

void ZrPlayer::Jump() {
    // Raised before movingVec is cleared, so listeners still see the movement the jump started
    // from. The state is not changed in this method.
    onJump.Raise();
    if (isControllable) movingVec = Vec2{0.0f};
}

void ZrPlayer::Attack() {
    onAttack.Raise();
    if (isControllable) movingVec = Vec2{0.0f};
}

void ZrPlayer::AttackComplete() {
    attackCompleteConnection_.Disconnect();
    // Has to be forced: kPlayerAttacking is locked in the guard, and an ordinary idle request
    // would be refused.
    GoToIdle(0.001f, true);
}

void ZrPlayer::JumpComplete() {
    jumpCompleteConnection_.Disconnect();
    GoToIdle(0.001f, true);
}

void ZrPlayer::EndActionCutShort() {
    // Both answers must be read before the disconnects below, which would make them false. A spell
    // cast has no attack subscription, so its attacking state is not ended here.
    const bool biting = state == PS::kPlayerAttacking && attackCompleteConnection_.Connected();
    const bool jumping = state == PS::kPlayerJumping && jumpCompleteConnection_.Connected();
    attackCompleteConnection_.Disconnect();
    jumpCompleteConnection_.Disconnect();
    // Straight to idle: the guard would stop the howl that is about to start.
    if (biting || jumping) state = PS::kPlayerIdle;
}

void ZrPlayer::WaitForAttackComplete() {
    if (PlayerModel* m = playerModel())
        attackCompleteConnection_ = m->onCompleteAttackComplete.Subscribe([this] { AttackComplete(); });
    // Should another animation take over before the bite's end event, the bite still ends:
    // an animal left in the attacking state could never walk again.
    CancelInvoke("AttackCompleteFallback");
    // Cancelling first restarts the clock: bites at 0 s and 1 s leave one check, at 2.5 s. After a
    // normal end AttackComplete has already disconnected, so the check does nothing.
    Invoke("AttackCompleteFallback", kBiteFallbackSeconds, [this] {
        if (attackCompleteConnection_.Connected() && state == PS::kPlayerAttacking) AttackComplete();
    });
}

void ZrPlayer::WaitForCastComplete() {
    CancelInvoke("CastCompleteFallback");
    // With a cast at 0 s and a bite at 1 s, the check at 1.5 s finds the bite's subscription
    // connected and leaves the state to it.
    Invoke("CastCompleteFallback", kBiteFallbackSeconds, [this] {
        // A bite begun since has its own end; only a cast left hanging is ended here.
        if (state == PS::kPlayerAttacking && !attackCompleteConnection_.Connected()) GoToIdle(0.001f, true);
    });
}

// No timer backs this one up; the jumpCutSeconds_ watch in Update frees a jump whose end event
// never comes.
void ZrPlayer::WaitForJumpComplete() {
    if (PlayerModel* m = playerModel())
        jumpCompleteConnection_ = m->onJumpComplete.Subscribe([this] { JumpComplete(); });
}

// ---- Per frame ----

void ZrPlayer::Update() {
    const float dt = Time::deltaTime();
    if (isControllable) {
        Turn(dt);
        Sprint(dt);
        if (state == PS::kPlayerRunning && isHighFlying) {
            Vec3 p = transform().localPosition();
            const float goal = isStoppedByRoof ? highFlyingRoofPosY : highFlyingYPos;
            p.y = math::Lerp(p.y, goal, dt);
            transform().SetLocalPosition(p);
        }
        Look();
        RotateOnSlope();
    }
    if (canFly || canChangeModelPosForSwim || (isCub && changeSwimPosForCub)) {
        if (GameObject* m = model.get()) {
            Vec3 p = m->transform().localPosition();
            p.y = math::Lerp(p.y, targetModelYPos, dt * 10.0f);
            m->transform().SetLocalPosition(p);
        }
    }
    if (state != PS::kPlayerDead) {
        if (isControllable) {
            SetAnimatorFloat(N::kSpeedY, ForwardSpeed());
            SetAnimatorFloat(N::kSpeedX, movingVec.x);
        }
        if (canSwim) SetAnimatorBool(N::kIsInWater, isOnWater);
        if (movingVec.x >= 0.0f && movingVec.x < 1.0f && movingVec.y >= 0.0f && movingVec.y < 1.0f &&
            (state == PS::kPlayerWalking || state == PS::kPlayerRunning || state == PS::kPlayerTakingDamage)) {
            state = PS::kPlayerIdle;
            StopHowl();
        }
    }
    // A jump whose animation another one cut short (an eat or idle trigger in the same
    // frame) never reports its end; once the animal stands on the ground again it lands,
    // or it would stay in the jump and never move again.
    if (state == PS::kPlayerJumping) {
        Animator* a = animator();
        const bool inJump = a && (a->IsInState(N::kStateJump) || a->IsInTransition());
        jumpCutSeconds_ = inJump ? 0.0f : jumpCutSeconds_ + dt;
        if (jumpCutSeconds_ > 0.3f && GroundBelow(nullptr)) {
            jumpCutSeconds_ = 0.0f;
            Land();
        }
    } else {
        jumpCutSeconds_ = 0.0f;
    }
    if (isOnWater) {
        Vec3 p = transform().position();
        if (p.y < minYPos) {
            p.y = minYPos;
            transform().SetPosition(p);
        }
    }
}

void ZrPlayer::FixedUpdate() {
    Rigidbody* rb = rigidbody_.get();
    if (!rb) return;
    const bool driven = (state == PS::kPlayerWalking || state == PS::kPlayerRunning) && !isHowling && isControllable;
    Collider* c = collider_.get();
    // A high flight moves the root itself; the motor keeps to the ground otherwise.
    if (c && c->inWorld() && !isInAir && !isHighFlying && !rb->isKinematic()) {
        const PlayerMotor::Ground ground = motor.Probe(transform(), *c, terrainLayer);
        if (driven)
            motor.Drive(*rb, transform(), *c, ground, transform().forward(), ForwardSpeed(), obstacleLayer,
                        Time::fixedDeltaTime());
        else if (state == PS::kPlayerIdle || state == PS::kPlayerAttacking || state == PS::kPlayerTakingDamage ||
                 state == PS::kBreathFire)
            motor.Hold(*rb, ground);
    } else if (driven) {
        const Vec3 f = transform().forward();
        const Vec3 v = rb->velocity();
        const float speed = ForwardSpeed();
        rb->SetVelocity(Vec3{f.x * speed, v.y, f.z * speed});
    }
    if (isInAir && !isHighFlying && canHighFly) rb->AddForce(Vec3{0.0f, glideForce, 0.0f});
}

// Walking or running turns by the stick's x (two degrees a second per unit: 80 at full
// stick). A turn key starts slow and grows to the full rate, so a tap nudges the heading
// and a held key sweeps it; a finger on the stick turns at once, as it always did.
void ZrPlayer::Turn(float dt) {
    const bool moving = state == PS::kPlayerWalking || state == PS::kPlayerRunning;
    const float sign = movingVec.x > 0.0f ? 1.0f : (movingVec.x < 0.0f ? -1.0f : 0.0f);
    if (!moving || !steeredByKeys || sign == 0.0f || sign != keyTurnSign_) keyTurnSeconds_ = 0.0f;
    keyTurnSign_ = sign;
    if (!moving) return;
    float share = 1.0f;
    if (steeredByKeys && sign != 0.0f) {
        keyTurnSeconds_ += dt;
        share = KeyTurnShare(keyTurnSeconds_);
    }
    transform().Rotate(Vec3{0.0f, movingVec.x * dt * 2.0f * share, 0.0f}, Space::Self);
}

// A held double run spends stamina by the second for as long as the animal runs forward,
// whatever holds it (key, finger, pad); with the bar empty the run falls back to the
// stick's speed until the bar refills.
void ZrPlayer::Sprint(float dt) {
    const bool running = (state == PS::kPlayerWalking || state == PS::kPlayerRunning) && movingVec.y > 0.0f;
    sprinting_ = false;
    if (!isDoubleRun || !running || dt <= 0.0f) return;
    if (HudPort* ui = UI()) sprinting_ = ui->DepleteStaminaBar();
}

void ZrPlayer::Look() {
    if (state != PS::kPlayerIdle && state != PS::kPlayerAttacking && state != PS::kPlayerTakingDamage) return;
    Behaviour* target = rotationTargetEnemy.get();
    if (!target) return;
    const Vec3 me = transform().position();
    const Vec3 to = target->transform().position() - me;
    if (glm::length(to) >= 20.0f) return;
    const Vec3 flat = math::Flat(to);
    // A target straight above or below gives no direction to turn to.
    if (math::SqrMagnitude(flat) < 1e-8f) return;
    const Vec3 angles = transform().eulerAngles();
    // Yaw is measured from +z toward +x: a target at x 1, z 0 gives 90 degrees. Pitch and roll are
    // kept, as RotateOnSlope looks after them.
    const float yaw = std::atan2(flat.x, flat.z) * math::kRad2Deg;
    const Quat goal = math::Euler(angles.x, yaw, angles.z);
    transform().SetRotation(math::Slerp(transform().rotation(), goal, Time::deltaTime() * 5.0f));
}

void ZrPlayer::RotateOnSlope() {
    GameObject* ground = nullptr;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    if (GroundBelow(&ground, &normal) && ground && ground->CompareTag("Terrain")) {
        const Quat current = transform().rotation();
        // The smallest turn from the animal's up to the ground normal, applied over the current
        // rotation so the heading is kept.
        const Quat goal = math::FromToRotation(transform().up(), normal) * current;
        transform().SetRotation(posemath::Nlerp(current, goal, 2.0f * Time::deltaTime()));
        return;
    }
    const Vec3 angles = transform().localEulerAngles();
    // Off tagged terrain the tilt is dropped at once, not eased, and only the yaw stays.
    transform().SetLocalEulerAngles(Vec3{0.0f, angles.y, 0.0f});
}

}  // namespace wk
