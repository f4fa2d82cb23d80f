// ZrPlayer: what the animal touches. The reactions are looked up by tag in PlayerContacts;
// the player's own (ground, water, roof, lava, hurting effects) are installed here.
#include "game/player/ZrPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/core/HudPort.h"
#include "game/world/LavaBurn.h"
#include "game/world/Water.h"
#include "game/player/PlayerContacts.h"
#include "game/player/ZrPlayerShared.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;
using namespace zrplayer;

// ---- Contacts ----

void ZrPlayer::OnCollisionEnter(const Collision& collision) {
    if (GameObject* other = collision.gameObject)
        PlayerContacts::Shared().React(ContactKind::kCollisionEnter, *this, *other);
}

void ZrPlayer::OnCollisionExit(const Collision& collision) {
    if (GameObject* other = collision.gameObject)
        PlayerContacts::Shared().React(ContactKind::kCollisionExit, *this, *other);
}

void ZrPlayer::OnTriggerEnter(Collider& other) {
    PlayerContacts::Shared().React(ContactKind::kTriggerEnter, *this, other.gameObject());
}

void ZrPlayer::OnTriggerStay(Collider& other) {
    PlayerContacts::Shared().React(ContactKind::kTriggerStay, *this, other.gameObject());
}

void ZrPlayer::OnTriggerExit(Collider& other) {
    PlayerContacts::Shared().React(ContactKind::kTriggerExit, *this, other.gameObject());
}

void ZrPlayer::Land() {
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
}

// ---- The player's own reactions ----

namespace {

// Damage of touching a hurting special effect (a creature's spell).
constexpr int kSpecialEffectDamage = 10;

void EnterWater(ZrPlayer& p, GameObject& other) {
    p.Land();
    p.isOnWater = true;
    p.SetGroundedPos(false);
    p.water = other.GetComponentInParent<Water>();
    if (IsOffline()) {
        if (HudPort* ui = UI()) ui->ShowDrinkButton(true);
        // Outside the arena the creature population switches to water placement once it
        // is part of the scene.
    }
}

void LeaveWater(ZrPlayer& p, GameObject& /*other*/) {
    if (IsOffline())
        if (HudPort* ui = UI()) ui->ShowDrinkButton(false);
    p.isOnWater = false;
    p.water.reset();
    p.SetGroundedPos(false);
}

void TouchSpecialEffect(ZrPlayer& p, GameObject& /*other*/) {
    if (p.state != PS::kPlayerDead && !p.isInvincible && Constants::canAttack)
        p.ApplyDamage(kSpecialEffectDamage, false, true);
}

void TouchRoof(ZrPlayer& p, GameObject& /*other*/) {
    if (p.isInAir && p.isHighFlying && p.canHighFly) {
        p.highFlyingRoofPosY = p.transform().localPosition().y;
        p.isStoppedByRoof = true;
    }
}

void LeaveRoof(ZrPlayer& p, GameObject& /*other*/) {
    if (p.isInAir && p.canHighFly) {
        p.isStoppedByRoof = false;
        p.highFlyingRoofPosY = -1.0f;
    }
}

void StepOnLava(ZrPlayer& p, GameObject& lava) {
    p.onStartFeetBurn.Raise();
    if (auto* burn = lava.GetComponentInChildren<LavaBurn>()) burn->PlayBurnSound();
}

void StepOffLava(ZrPlayer& p, GameObject& lava) {
    p.onEndFeetBurn.Raise();
    if (auto* burn = lava.GetComponentInChildren<LavaBurn>()) burn->StopBurnSound();
}

}  // namespace

void InstallPlayerOwnContacts(PlayerContacts& contacts) {
    using K = ContactKind;
    contacts.Set(K::kCollisionEnter, "Terrain", [](ZrPlayer& p, GameObject&) { p.Land(); });
    contacts.Set(K::kCollisionEnter, "Water", EnterWater);
    contacts.Set(K::kCollisionExit, "Water", LeaveWater);
    contacts.Set(K::kCollisionEnter, "SpecialEffect", TouchSpecialEffect);
    contacts.Set(K::kCollisionEnter, "Roof", TouchRoof);
    contacts.Set(K::kCollisionExit, "Roof", LeaveRoof);
    contacts.Set(K::kCollisionEnter, "Lava", StepOnLava);
    contacts.Set(K::kCollisionExit, "Lava", StepOffLava);
    // Logs are walked on like ground but end no jump; they need no entry.
}

}  // namespace wk
