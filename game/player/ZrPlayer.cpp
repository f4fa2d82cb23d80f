// ZrPlayer: steering, state guard, physics step, model heights, slope alignment, contacts,
// damage intake and the entry points that raise the action events.
#include "game/player/ZrPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/player/CameraLookAt.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/PoseMath.h"
#include "game/player/RagdollSwitcher.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"
#include "game/world/LavaBurn.h"
#include "game/world/Water.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;

namespace {

UIController* UI() {
    GameController* gc = GameController::SharedController();
    return gc ? gc->uiController.get() : nullptr;
}

bool IsOffline() { return Controller::gameModeType == GameModeType::kOffline; }

bool IsOwnCollider(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

}  // namespace

// ---- Lifecycle ----

void ZrPlayer::Awake() {
    foodPickupClip = Resources::Load<AudioClip>("Sounds/Player-Food-Pickup");
    foodDropClip = Resources::Load<AudioClip>("Sounds/Player-Food-Drop");
    if (!foodPickupClip || !foodDropClip)
        Log::Info("ZrPlayer: the food pick-up or drop sound is not registered (Sounds/Player-Food-Pickup, "
                  "Sounds/Player-Food-Drop); carrying food stays silent");
}

void ZrPlayer::Start() {
    if (GameObject* m = model.get()) animator_ = m->GetComponentInChildren<Animator>(true);
    if (!animator_) animator_ = GetComponentInChildren<Animator>(true);
    if (RagdollSwitcher* ragdoll = ragdollSwitcher.get()) ragdoll->EnableRagdoll(false);
    rigidbody_ = GetComponent<Rigidbody>();
    isCameraRotationComplete = false;
    damageValue = std::min(Controller::GetAttack(), 200);
    collider_ = GetComponent<Collider>();
    if (GameObject* m = model.get()) groundedModelYPos = m->transform().localPosition().y;

    if (!isCub) ChooseStartingPosition();
    InitialItems();

    if (Camera* cam = Camera::main())
        if (auto* lookAt = cam->GetComponent<CameraLookAt>()) lookAt->SetSpeed(myScale * 4.0f);
    // The name label is for the online mode only.
    if (Text* label = GetComponentInChildren<Text>()) label->SetEnabled(false);
}

void ZrPlayer::ChooseStartingPosition() {
    if (!IsOffline()) return;
    std::vector<PlayerSpawnPoint*> points;
    for (const auto& p : spawnPoints)
        if (p) points.push_back(p.get());
    if (points.empty()) return;
    PlayerSpawnPoint* chosen = points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
    const Vec3 at = chosen->transform().position();
    transform().SetPosition(at);
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vec3{0.0f, 10.0f, 0.0f}, -math::kUp, Physics::kInfinity,
                                                     terrainLayer)) {
        if (IsOwnCollider(hit.collider, transform())) continue;
        transform().SetPosition(hit.point);
        break;
    }
}

void ZrPlayer::InitialItems() {
    state = PS::kPlayerIdle;
    movingVec = Vec2{0.0f};
    startingPos = transform().position();
    startingAngles = transform().eulerAngles();
    rotationTargetEnemy.reset();
    SetGroundedPos(false);
    const int level = Controller::GetLevel();
    myScale = std::min(1.0f + static_cast<float>(level - 1) * 0.0125f, 1.25f);
    transform().SetLocalScale(Vec3{myScale});
}

// ---- Properties and look-ups ----

float ZrPlayer::Speed() const { return movingVec.y * static_cast<float>(Controller::GetSpeed()); }

Animator* ZrPlayer::animator() const { return animator_.get(); }
Rigidbody* ZrPlayer::rigidbody() const { return rigidbody_.get(); }
Collider* ZrPlayer::collider() const { return collider_.get(); }

PlayerModel* ZrPlayer::playerModel() const {
    if (GameObject* m = model.get()) return m->GetComponentInChildren<PlayerModel>(true);
    return GetComponentInChildren<PlayerModel>(true);
}

Vec3 ZrPlayer::ColliderCenter() const {
    if (Collider* c = collider_.get(); c && c->inWorld()) return c->bounds().center;
    return transform().position();
}

bool ZrPlayer::GroundBelow(GameObject** hitObject, Vec3* hitNormal) const {
    Collider* c = collider_.get();
    if (!c || !c->inWorld()) return false;
    const Bounds b = c->bounds();
    RaycastHit best;
    bool found = false;
    for (const RaycastHit& hit : Physics::RaycastAll(b.center, -math::kUp, b.extents.y * 2.0f, terrainLayer)) {
        if (IsOwnCollider(hit.collider, transform())) continue;
        if (!found || hit.distance < best.distance) {
            best = hit;
            found = true;
        }
    }
    if (!found) return false;
    if (hitObject) *hitObject = best.gameObject();
    if (hitNormal) *hitNormal = best.normal;
    return true;
}

std::vector<Collider*> ZrPlayer::CollidersAround(float radius, LayerMask mask) const {
    std::vector<Collider*> out;
    for (Collider* c : Physics::OverlapSphere(ColliderCenter(), radius, mask))
        if (!IsOwnCollider(c, transform())) out.push_back(c);
    return out;
}

void ZrPlayer::FireTrigger(const char* name) {
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}
void ZrPlayer::SetAnimatorBool(const char* name, bool value) {
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetBool(name, value);
}
void ZrPlayer::SetAnimatorFloat(const char* name, float value) {
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetFloat(name, value);
}

// ---- State ----

void ZrPlayer::ApplyGuardedState(PlayerState newState, bool isForcing) {
    const bool locked = state == PS::kPlayerJumpingUp || state == PS::kPlayerJumpingDown ||
                        state == PS::kPlayerAttacking || state == PS::kPlayerDead;
    if ((newState != state && !locked) || (isForcing && state != PS::kPlayerDead)) {
        state = newState;
        StopHowl();
    }
}

void ZrPlayer::SetState(PlayerState newState, bool isForcing) { ApplyGuardedState(newState, isForcing); }

void ZrPlayer::Move(Vec2 input) {
    if (!isCameraRotationComplete) return;
    if (state == PS::kPlayerJumping || state == PS::kPlayerJumpingUp || state == PS::kPlayerJumpingDown ||
        state == PS::kPlayerAttacking || state == PS::kPlayerDead)
        return;
    movingVec = input;
    if (isDoubleRun) {
        UIController* ui = UI();
        if (ui && ui->DepleteStaminaBar()) movingVec.y *= 2.0f;
    }
    state = PS::kPlayerIdle;
    if (isDrinking) onEndDrink.Raise();
    if (isHowling) return;
    if (movingVec.y > 0.0f && movingVec.y < 4.0f)
        Walk();
    else
        Run(false);
}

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
    if (state != PS::kPlayerRunning) return;
    if (movingVec.y > 0.0f && canFly) targetModelYPos = flyingModelYPos;
    if (movingVec.y <= 0.0f) SetGroundedPos(false);
}

void ZrPlayer::BecomeIdle(bool isForcing) {
    if (isInAir) FireTrigger(N::kInAir);
    if (state != PS::kPlayerIdle) ApplyGuardedState(PS::kPlayerIdle, isForcing);
    SetGroundedPos(false);
}

Sequence ZrPlayer::GoToIdleSequence(float delay, bool isForcing) {
    co_await WaitSeconds{delay};
    if (state == PS::kPlayerDead) co_return;
    if (isHighFlying)
        Run(true);
    else
        BecomeIdle(isForcing);
}

void ZrPlayer::GoToIdle(float delay, bool isForcing) { StartSequence(GoToIdleSequence(delay, isForcing)); }

void ZrPlayer::GoToIdleForced(float delay) {
    Invoke("GoToIdleForced", delay, [this] {
        if (state != PS::kPlayerDead) BecomeIdle(true);
    });
}

void ZrPlayer::CancelGoToIdleForced() { CancelInvoke("GoToIdleForced"); }
bool ZrPlayer::IsGoToIdleForcedPending() const { return IsInvoking("GoToIdleForced"); }

void ZrPlayer::SetGroundedPos(bool isForcedGround) {
    if (!(canFly || canChangeModelPosForSwim || canSwim || isForcedGround || (isCub && changeSwimPosForCub))) return;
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

bool ZrPlayer::MakeLookAt(Behaviour* enemy) {
    if (rotationTargetEnemy) return false;
    rotationTargetEnemy = enemy;
    return enemy != nullptr;
}

void ZrPlayer::StopLookAt(Behaviour* enemy) {
    if (rotationTargetEnemy.get() == enemy) rotationTargetEnemy.reset();
}

void ZrPlayer::CameraRotationComplete() { isCameraRotationComplete = true; }

void ZrPlayer::UpdateDamageValue() { damageValue = Controller::GetAttack(); }

// The material and tattoo lists belong to the character editor; without one in the scene
// the animal keeps the look it was built with.
void ZrPlayer::UpdateMaterial(int /*index*/) {}
void ZrPlayer::UpdateTatoo(int /*index*/) {}

void ZrPlayer::HandleAdjustVolume(float volume) {
    for (const Ref<AudioSource>* s : {&attackSource, &startingSource, &eatingSource, &foodPickupSource, &foodDropSource,
                                      &jumpSource, &fireSource})
        if (AudioSource* src = s->get()) src->SetVolume(volume);
    if (AudioSource* run = runningSource.get()) run->SetVolume(volume == 0.0f ? 0.0f : runningVolume);
}

void ZrPlayer::PlayJumpSound() {
    if (AudioSource* s = jumpSource.get()) s->Play();
}

// ---- Action entry points ----

void ZrPlayer::Jump() {
    onJump.Raise();
    if (isControllable) movingVec = Vec2{0.0f};
}

void ZrPlayer::Attack() {
    onAttack.Raise();
    if (isControllable) movingVec = Vec2{0.0f};
}

void ZrPlayer::Die(int killingId) { onDeath.Raise(killingId); }
void ZrPlayer::StartDrink(bool playEatSound) { onStartDrink.Raise(playEatSound); }
void ZrPlayer::EndDrink() { onEndDrink.Raise(); }
void ZrPlayer::ApplyInvincibility() { onMagicInvincible.Raise(); }
void ZrPlayer::ThrowFireball() { onMagicFireball.Raise(); }
void ZrPlayer::ApplyThunderbolt() { onMagicLightening.Raise(); }
void ZrPlayer::ThrowIceBall() { onMagicFrostBall.Raise(); }
void ZrPlayer::ApplyHealth() { onMagicHealth.Raise(); }
void ZrPlayer::ApplyPoison() { onMagicPoison.Raise(); }
void ZrPlayer::ApplyPlasma() { onMagicPlasma.Raise(); }
void ZrPlayer::ApplySuper() { onMagicSuper.Raise(); }
void ZrPlayer::OnlineRespawn() { onOnlineRespawn.Raise(); }

void ZrPlayer::AttackComplete() {
    attackCompleteConnection_.Disconnect();
    GoToIdle(0.001f, true);
}

void ZrPlayer::JumpComplete() {
    jumpCompleteConnection_.Disconnect();
    GoToIdle(0.001f, true);
}

void ZrPlayer::WaitForAttackComplete() {
    if (PlayerModel* m = playerModel())
        attackCompleteConnection_ = m->onCompleteAttackComplete.Subscribe([this] { AttackComplete(); });
}

void ZrPlayer::WaitForJumpComplete() {
    if (PlayerModel* m = playerModel())
        jumpCompleteConnection_ = m->onJumpComplete.Subscribe([this] { JumpComplete(); });
}

// ---- Howling ----

void ZrPlayer::Howl(bool isCallingFamily) {
    if (state == PS::kPlayerDead) return;
    isHowling = true;
    FireTrigger(N::kHowl);
    if (isCallingFamily)
        if (PlayerModel* m = playerModel()) howlCompleteConnection_ = m->onHowlComplete.Subscribe([this] { StopHowl(); });
}

void ZrPlayer::StopHowl() {
    if (!isHowling) return;
    howlCompleteConnection_.Disconnect();
    isHowling = false;
    FireTrigger(N::kIdle);
}

void ZrPlayer::StopHowling(bool goToIdle) {
    isHowling = false;
    if (goToIdle) FireTrigger(N::kIdle);
}

void ZrPlayer::JumpAndPlay() {
    if (state != PS::kPlayerDead) FireTrigger(N::kJumpAndPlay);
}

void ZrPlayer::StopJumpAndPlay() {
    if (state != PS::kPlayerDead) FireTrigger(N::kIdle);
}

// ---- Damage and death ----

bool ZrPlayer::ApplyDamage(int damage, bool isMultiplayerAttack, bool showTakeDamage) {
    bool emptied = false;
    if (!isInvincible && (Constants::canAttack || isMultiplayerAttack)) {
        if (UIController* ui = UI()) emptied = ui->ReduceHealth(static_cast<float>(damage));
    }
    if (showTakeDamage) TakeDamage();
    return emptied;
}

void ZrPlayer::TakeDamage() {
    if (state != PS::kPlayerIdle || isInvincible) return;
    state = PS::kPlayerTakingDamage;
    StopHowl();
    SetGroundedPos(false);
    CancelGoToIdleForced();
    FireTrigger(N::kGotHit);
    const float length = animator_ ? animator_->currentStateLength() : 0.0f;
    GoToIdleForced(length + 0.05f);
}

void ZrPlayer::EnableRagdoll() {
    if (Rigidbody* rb = rigidbody_.get()) Object::Destroy(rb);
    if (Collider* c = collider_.get()) c->SetEnabled(false);
    if (Animator* a = animator_.get()) a->SetEnabled(false);
    if (GameObject* m = model.get())
        if (auto* box = m->GetComponent<BoxCollider>()) Object::Destroy(box);
    if (RagdollSwitcher* ragdoll = ragdollSwitcher.get()) ragdoll->EnableRagdoll(true);
}

void ZrPlayer::StopFireBreath() {
    if (GameObject* fire = breathFireObj.get()) fire->SetActive(false);
    if (AudioSource* s = fireSource.get()) s->Stop();
}

void ZrPlayer::PlayFireSource() {
    if (AudioSource* s = fireSource.get()) {
        s->Stop();
        s->Play();
    }
}

// ---- Per frame ----

void ZrPlayer::Update() {
    const float dt = Time::deltaTime();
    if (isControllable) {
        if (state == PS::kPlayerWalking || state == PS::kPlayerRunning)
            transform().Rotate(Vec3{0.0f, movingVec.x * dt * 2.0f, 0.0f}, Space::Self);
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
            SetAnimatorFloat(N::kSpeedY, movingVec.y);
            SetAnimatorFloat(N::kSpeedX, movingVec.x);
        }
        if (canSwim) SetAnimatorBool(N::kIsInWater, isOnWater);
        if (movingVec.x >= 0.0f && movingVec.x < 1.0f && movingVec.y >= 0.0f && movingVec.y < 1.0f &&
            (state == PS::kPlayerWalking || state == PS::kPlayerRunning || state == PS::kPlayerTakingDamage)) {
            state = PS::kPlayerIdle;
            StopHowl();
        }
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
    if ((state == PS::kPlayerWalking || state == PS::kPlayerRunning) && !isHowling && isControllable) {
        const Vec3 f = transform().forward();
        const Vec3 v = rb->velocity();
        rb->SetVelocity(Vec3{f.x * movingVec.y, v.y, f.z * movingVec.y});
    }
    if (isInAir && !isHighFlying && canHighFly) rb->AddForce(Vec3{0.0f, 300.0f, 0.0f});
}

void ZrPlayer::Look() {
    if (state != PS::kPlayerIdle && state != PS::kPlayerAttacking && state != PS::kPlayerTakingDamage) return;
    Behaviour* target = rotationTargetEnemy.get();
    if (!target) return;
    const Vec3 me = transform().position();
    const Vec3 to = target->transform().position() - me;
    if (glm::length(to) >= 20.0f) return;
    const Vec3 flat = math::Flat(to);
    if (math::SqrMagnitude(flat) < 1e-8f) return;
    const Vec3 angles = transform().eulerAngles();
    const float yaw = std::atan2(flat.x, flat.z) * math::kRad2Deg;
    const Quat goal = math::Euler(angles.x, yaw, angles.z);
    transform().SetRotation(math::Slerp(transform().rotation(), goal, Time::deltaTime() * 5.0f));
}

void ZrPlayer::RotateOnSlope() {
    GameObject* ground = nullptr;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    if (GroundBelow(&ground, &normal) && ground && ground->CompareTag("Terrain")) {
        const Quat current = transform().rotation();
        const Quat goal = math::FromToRotation(transform().up(), normal) * current;
        transform().SetRotation(posemath::Nlerp(current, goal, 2.0f * Time::deltaTime()));
        return;
    }
    const Vec3 angles = transform().localEulerAngles();
    transform().SetLocalEulerAngles(Vec3{0.0f, angles.y, 0.0f});
}

// ---- Contacts ----

void ZrPlayer::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    const bool terrain = other->CompareTag("Terrain");
    const bool isWater = other->CompareTag("Water");
    if (terrain || isWater) {
        if (state == PS::kPlayerJumping) {
            jumpCompleteConnection_.Disconnect();
            state = PS::kPlayerIdle;
            FireTrigger(N::kIdle);
            BecomeIdle(true);
        }
        if (isInAir && !isHighFlying && canHighFly) {
            isInAir = false;
            SetAnimatorBool(N::kIsInAir, false);
            FireTrigger(N::kIdle);
            BecomeIdle(true);
        }
        if (isWater) {
            isOnWater = true;
            SetGroundedPos(false);
            water = other->GetComponentInParent<Water>();
            if (IsOffline()) {
                if (UIController* ui = UI()) ui->ShowDrinkButton(true);
                // Outside the arena the creature population switches to water placement
                // once it is part of the scene.
            }
        }
        return;
    }
    if (other->CompareTag("Log")) return;
    if (other->CompareTag("SpecialEffect")) {
        if (state != PS::kPlayerDead && !isInvincible && Constants::canAttack) ApplyDamage(10, false, true);
        return;
    }
    if (other->CompareTag("Roof")) {
        if (isInAir && isHighFlying && canHighFly) {
            highFlyingRoofPosY = transform().localPosition().y;
            isStoppedByRoof = true;
        }
        return;
    }
    if (other->CompareTag("Lava")) {
        onStartFeetBurn.Raise();
        if (auto* burn = other->GetComponentInChildren<LavaBurn>()) burn->PlayBurnSound();
    }
}

void ZrPlayer::OnCollisionExit(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Water")) {
        if (IsOffline())
            if (UIController* ui = UI()) ui->ShowDrinkButton(false);
        isOnWater = false;
        water.reset();
        SetGroundedPos(false);
        return;
    }
    if (other->CompareTag("Roof")) {
        if (isInAir && canHighFly) {
            isStoppedByRoof = false;
            highFlyingRoofPosY = -1.0f;
        }
        return;
    }
    if (other->CompareTag("Lava")) {
        onEndFeetBurn.Raise();
        if (auto* burn = other->GetComponentInChildren<LavaBurn>()) burn->StopBurnSound();
    }
}

// Trigger volumes (caves, collectibles, meals, creature areas, bonfires, surprises) are
// answered by the components that own them; each joins this dispatch as it arrives.
void ZrPlayer::OnTriggerEnter(Collider& other) { OnMealTriggerEnter(other); }
void ZrPlayer::OnTriggerStay(Collider& other) { OnMealTriggerStay(other); }
void ZrPlayer::OnTriggerExit(Collider& other) { OnMealTriggerExit(other); }

}  // namespace wk
