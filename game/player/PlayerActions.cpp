// PlayerActions: the bite, jump, drinking, fire breath, high flight and death of the
// player animal, and their follow-ups when the model's animation events arrive.
#include "game/player/PlayerActions.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/player/EffectsHandler.h"
#include "game/player/FeetSmoke.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/RagdollSwitcher.h"
#include "game/player/ZrPlayer.h"
#include "game/world/Water.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;

// Changes the animal's state, animation and physics for each action, working on the ZrPlayer found
// on the same object. Short actions such as the bite and the jump finish within the call and leave
// the return to normal to ZrPlayer's own waits. Fire breath and death run in two halves: the first
// subscribes to an event of the model, and the handler drops that subscription and does the rest.
// Actions check the current state first, so a repeated or badly timed request is ignored.
void PlayerActions::Awake() {
    if (!player) player = GetComponent<ZrPlayer>();
}

void PlayerActions::Start() {
    if (!player) player = GetComponent<ZrPlayer>();
}

// Looks the component up again while the Ref is empty, so an action called before Awake or Start
// still finds its player. Callers must handle null.
ZrPlayer* PlayerActions::Player() {
    if (!player) player = GetComponent<ZrPlayer>();
    return player.get();
}

void PlayerActions::Move(Vec2 input) {
    if (ZrPlayer* p = Player()) p->Move(input);
}

void PlayerActions::CameraRotationComplete() {
    if (ZrPlayer* p = Player()) p->CameraRotationComplete();
}

void PlayerActions::StrikePreamble() {
    ZrPlayer* p = Player();
    if (!p) return;
    p->SetAnimatorFloat(N::kSpeedY, 0.0f);
    p->SetAnimatorFloat(N::kSpeedX, 0.0f);
    // Passes false where PlayerDeath passes true, so this change can be refused by the guard in
    // SetState.
    p->SetState(PS::kPlayerAttacking, false);
    p->SetAttackingPos();
    if (Rigidbody* rb = p->rigidbody()) rb->SetVelocity(rb->velocity() * 0.5f);
}

bool PlayerActions::IsGrounded() const {
    // Being const, this reads the field directly and cannot look the player up. Jump calls
    // Player() first, which fills it.
    const ZrPlayer* p = player.get();
    GameObject* ground = nullptr;
    if (!p || !p->GroundBelow(&ground)) return false;
    // Standing on an object with another tag does not count as grounded, so the animal cannot jump
    // from it.
    return ground && (ground->CompareTag("Terrain") || ground->CompareTag("Water"));
}

std::vector<Collider*> PlayerActions::Attack() {
    ZrPlayer* p = Player();
    if (!p || p->state == PS::kPlayerDead) return {};
    StrikePreamble();
    // Reads the flag before it is flipped, so bites alternate between the two animations.
    p->FireTrigger(p->isSecondAttack ? N::kAttack2 : N::kAttack);
    p->isSecondAttack = !p->isSecondAttack;
    // Which bite played last is not stored: nothing reads it back.
    std::vector<Collider*> hit = p->CollidersAround(p->attackRadius, p->onlineEnemyLayer);
    // The hit test above is done at once, not at a moment of the animation, so the creatures in
    // reach at the start of the bite are the ones returned.
    p->WaitForAttackComplete();
    return hit;
}

void PlayerActions::Jump() {
    ZrPlayer* p = Player();
    // The jumping state refuses a second jump while the first lasts, even if the ray still finds
    // the ground just after take-off.
    if (!p || p->state == PS::kPlayerJumping || p->state == PS::kPlayerDead || !IsGrounded()) return;
    p->SetState(PS::kPlayerJumping, false);
    p->SetAnimatorFloat(N::kSpeedY, 0.0f);
    p->SetAnimatorFloat(N::kSpeedX, 0.0f);
    p->FireTrigger(N::kJump);
    if (Rigidbody* rb = p->rigidbody()) rb->AddForce(Vec3{0.0f, p->jumpImpulse, 0.0f}, ForceMode::Impulse);
    p->PlayJumpSound();
    p->WaitForJumpComplete();
}

void PlayerActions::StartDrink(bool playEatSound) {
    ZrPlayer* p = Player();
    if (!p || p->isDrinking) return;
    // Set in every state, while the animation, pose and sound below need an idle animal. An animal
    // that is moving still counts as drinking, and EndDrink will end it.
    p->isDrinking = true;
    if (p->state == PS::kPlayerIdle) {
        p->FireTrigger(N::kEat);
        // A cub with changeSwimPosForCub set keeps its present height; the others take the
        // grounded pose to eat or drink.
        if (!(p->isCub && p->changeSwimPosForCub)) p->SetGroundedPos(true);
        if (playEatSound)
            if (AudioSource* s = p->eatingSource.get()) s->Play();
    }
    if (Water* w = p->water.get()) w->StartDrink();
}

void PlayerActions::EndDrink() {
    ZrPlayer* p = Player();
    if (!p || !p->isDrinking) return;
    p->isDrinking = false;
    if (AudioSource* s = p->eatingSource.get()) s->Stop();
    if (p->state == PS::kPlayerIdle) {
        p->FireTrigger(N::kIdle);
        // In water the grounded pose taken by StartDrink is undone, and an animal that can swim
        // goes back to its swimming animation.
        if (p->isOnWater) {
            p->SetGroundedPos(false);
            if (p->canSwim) p->SetAnimatorBool(N::kIsInWater, true);
        }
    }
    if (Water* w = p->water.get()) w->EndDrink();
}

// The feet smoke is an effect of the player's effects holder, which the spell effects
// bring along; without one the burn is felt but not seen.
void PlayerActions::StartFeetSmoke() {
    if (ZrPlayer* p = Player())
        if (auto* fx = p->gameObject().GetComponentInChildren<EffectsHandler>(true))
            FeetSmoke::Start(fx->smokeEffect.get());
}

void PlayerActions::EndFeetSmoke() {
    if (ZrPlayer* p = Player())
        if (auto* fx = p->gameObject().GetComponentInChildren<EffectsHandler>(true))
            FeetSmoke::Stop(fx->smokeEffect.get());
}

void PlayerActions::BreathFire(GameObject* particle, int damage) {
    ZrPlayer* p = Player();
    if (!p || p->state == PS::kPlayerDead || p->state == PS::kBreathFire) return;
    p->SetState(PS::kBreathFire, false);
    p->FireTrigger(N::kBreathFire);
    // Drops a pending forced return to idle, which would otherwise cut into the breath.
    p->CancelGoToIdleForced();
    p->SetAttackingPos();
    if (Rigidbody* rb = p->rigidbody()) rb->SetVelocity(rb->velocity() * 0.5f);
    if (particle) particle->SetActive(true);
    p->PlayFireSource();
    // Damage and effect are kept in members because they are needed only when the model's event
    // arrives, in OnFireBreathComplete.
    fireDamageValue_ = damage;
    particleObj = particle;
    if (PlayerModel* m = p->playerModel())
        fireBreathConnection_ = m->onApplyFireEffect.Subscribe([this] { OnFireBreathComplete(); });
}

void PlayerActions::OnFireBreathComplete() {
    // One event ends one breath: without this, the next breath's event could find an old
    // subscription.
    fireBreathConnection_.Disconnect();
    ZrPlayer* p = Player();
    if (!p) return;
    p->StopFireBreath();
    if (GameObject* particle = particleObj.get()) particle->SetActive(false);
    std::vector<Collider*> hit = p->CollidersAround(3.0f * p->attackRadius, p->onlineEnemyLayer);
    // The stamina factor is applied here and not by the caller, so BreathFire expects the plain
    // damage: 30 with 4 stamina points reports 120.
    onApplyFireBallEffect.Raise(hit, fireDamageValue_ * Controller::GetStaminaPoints());
    p->GoToIdleForced(0.1f);
}

void PlayerActions::StartHighFly(bool isNetworked) {
    ZrPlayer* p = Player();
    if (!p || !p->canHighFly || p->isHighFlying) return;
    // A networked start is refused only for a dead animal; a local one needs the animal to be
    // running or attacking.
    if (isNetworked ? p->state == PS::kPlayerDead
                    : (p->state != PS::kPlayerRunning && p->state != PS::kPlayerAttacking))
        return;
    // The target height is taken only when leaving the ground. From y 2 with 10 to add it is 12;
    // taking it again in the air at 12 would raise it to 22.
    if (!p->isInAir) p->highFlyingYPos = p->transform().localPosition().y + p->highFlyingYAddPos;
    if (Rigidbody* rb = p->rigidbody())
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    p->isHighFlying = true;
    p->isInAir = true;
    p->SetAnimatorBool(N::kIsInAir, true);
}

void PlayerActions::EndHighFly() {
    ZrPlayer* p = Player();
    if (!p || !p->canHighFly || !p->isHighFlying) return;
    // Frees vertical movement again but keeps rotation frozen. isInAir and its animator flag stay
    // set here, so a new start before landing keeps the old target height.
    if (Rigidbody* rb = p->rigidbody()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    p->isHighFlying = false;
}

void PlayerActions::PlayerDeath() {
    ZrPlayer* p = Player();
    if (!p || p->state == PS::kPlayerDead) return;
    p->SetState(PS::kPlayerDead, true);
    // Subscribed before the death animation is triggered below, so its completion event cannot be
    // missed. The ragdoll takes over only when that event arrives.
    if (p->ragdollSwitcher)
        if (PlayerModel* m = p->playerModel())
            deathCompleteConnection_ = m->onDeathComplete.Subscribe([this] {
                deathCompleteConnection_.Disconnect();
                if (ZrPlayer* pl = Player()) pl->EnableRagdoll();
            });
    p->SetAnimatorFloat(N::kSpeedY, 0.0f);
    p->SetAnimatorFloat(N::kSpeedX, 0.0f);
    Rigidbody* rb = p->rigidbody();
    if (rb) rb->SetVelocity(Vec3{0.0f});
    p->FireTrigger(N::kDead);
    p->SetAnimatorBool(N::kIsDead, true);
    p->SetGroundedPos(false);
    if (p->canChangeModelPosOnDeath)
        if (GameObject* m = p->model.get()) {
            Vec3 local = m->transform().localPosition();
            local.y = p->deathModelYPos;
            m->transform().SetLocalPosition(local);
            // The model height eases toward its target every frame; the body stays down.
            p->targetModelYPos = p->deathModelYPos;
        }
    // Cleared directly, so a later EndDrink returns early and cannot trigger the idle animation on
    // a dead animal.
    p->isDrinking = false;
    p->CancelInvoke("SendBackFamilyMembers");
    ZrPlayer* self = p;
    // The call is scheduled on the ZrPlayer, not on this component, so the captured pointer is
    // used by a timer of the object it points to.
    p->Invoke("SendBackFamilyMembers", 1.0f, [self] { self->SendBackFamilyMembers(); });
    // Freezing comes before the colliders go, so the body does not fall through the ground once
    // nothing holds it up.
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    if (Collider* c = p->collider()) c->SetEnabled(false);
    if (GameObject* m = p->model.get())
        if (Collider* mc = m->GetComponent<Collider>()) mc->SetEnabled(false);
    // The place of death is not stored: nothing reads it back.
}

}  // namespace wk
