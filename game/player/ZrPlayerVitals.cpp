// ZrPlayer: damage intake (into the HUD's health bar), hit reactions, death and ragdoll,
// and howling.
#include "game/player/ZrPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/RagdollSwitcher.h"
#include "game/core/HudPort.h"
#include "game/player/ZrPlayerShared.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;
using namespace zrplayer;

// ---- Damage and death ----

bool ZrPlayer::ApplyDamage(int damage, bool isMultiplayerAttack, bool showTakeDamage) {
    bool emptied = false;
    // A multiplayer attack gets past canAttack, but no hit gets past isInvincible. A refused hit,
    // or one with no HUD present, leaves emptied false.
    if (!isInvincible && (Constants::canAttack || isMultiplayerAttack)) {
        if (HudPort* ui = UI()) emptied = ui->ReduceHealth(static_cast<float>(damage));
    }
    if (showTakeDamage) TakeDamage();
    return emptied;
}

// Only an idle animal flinches; in any other state the hit leaves state and animation alone.
void ZrPlayer::TakeDamage() {
    if (state != PS::kPlayerIdle || isInvincible) return;
    state = PS::kPlayerTakingDamage;
    StopHowl();
    SetGroundedPos(false);
    // Update can put a flinching animal back to idle before its timer ends, so a second hit may
    // find the first timer still pending. Left running, it would cut the new reaction short.
    CancelGoToIdleForced();
    FireTrigger(N::kGotHit);
    const float length = animator_ ? animator_->currentStateLength() : 0.0f;
    // A state length of 0.8 s asks for idle after 0.85 s; with no animator the wait is just 0.05
    // s.
    GoToIdleForced(length + 0.05f);
}

// Takes the root's body, collider and animator out before the ragdoll is switched on, so they no
// longer act on the same animal. Nothing here restores them.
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

// ---- Howling ----

void ZrPlayer::Howl(bool isCallingFamily) {
    if (state == PS::kPlayerDead) return;
    EndActionCutShort();
    isHowling = true;
    FireTrigger(N::kHowl);
    // Only a family call ends itself through onHowlComplete; a plain howl lasts until something
    // else stops it, and Move starts no gait meanwhile.
    if (isCallingFamily)
        if (PlayerModel* m = playerModel())
            howlCompleteConnection_ = m->onHowlComplete.Subscribe([this] { StopHowl(); });
}

void ZrPlayer::StopHowl() {
    if (!isHowling) return;
    howlCompleteConnection_.Disconnect();
    isHowling = false;
    FireTrigger(N::kIdle);
}

// Leaves howlCompleteConnection_ to the caller: ApplyGuardedState disconnects it before calling
// this.
void ZrPlayer::StopHowling(bool goToIdle) {
    isHowling = false;
    if (goToIdle) FireTrigger(N::kIdle);
}

void ZrPlayer::JumpAndPlay() {
    if (state == PS::kPlayerDead) return;
    EndActionCutShort();
    FireTrigger(N::kJumpAndPlay);
}

void ZrPlayer::StopJumpAndPlay() {
    if (state != PS::kPlayerDead) FireTrigger(N::kIdle);
}

}  // namespace wk
