// PlayerActions, spells: the eight casts and their releases at the model's throw event.
#include "game/player/PlayerActions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Controller.h"
#include "game/player/EffectsHandler.h"
#include "game/player/MagicBall.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/ShootParticleEffect.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;

namespace {

// Carries out the eight spells. Six have two halves: the cast stores its damage and starts a
// strike through BeginCast, and OnNextThrow holds the release back until the model raises onThrow.
// The release throws a ball, launches projectiles or strikes the area, then sends the caster back
// to idle. Invincibility and healing act at once, without a strike. Between the halves the damage
// rests in fields of PlayerActions, and plasma, poison and super share one of them.
EffectsHandler* PlayerEffects(ZrPlayer& p) { return p.gameObject().GetComponentInChildren<EffectsHandler>(true); }

EffectsHandler* SceneEffects(ZrPlayer& p) {
    if (SessionPort* gc = SessionPort::Current())
        if (EffectsHandler* e = gc->Effects()) return e;
    return PlayerEffects(p);
}

}  // namespace

void PlayerActions::OnNextThrow(std::function<void()> release) {
    ZrPlayer* p = Player();
    PlayerModel* model = p ? p->playerModel() : nullptr;
    // With no model there will be no throw event, so the release runs now and the cast still
    // completes.
    if (!model) {
        release();
        return;
    }
    // Spent connections are cleared out here, at the next cast, so the list does not grow with
    // every spell.
    std::erase_if(pendingReleases_, [](const std::shared_ptr<ScopedConnection>& c) { return !c || !c->Connected(); });
    auto holder = std::make_shared<ScopedConnection>();
    // The callback holds only a weak pointer; a shared one would have the connection keep itself
    // alive through its own callback.
    std::weak_ptr<ScopedConnection> weak = holder;
    *holder = model->onThrow.Subscribe([weak, release = std::move(release)] {
        if (auto h = weak.lock()) h->Disconnect();
        release();
    });
    // The list owns the connection until the throw. Dropping it here would end the subscription at
    // once and the spell would never be released.
    pendingReleases_.push_back(std::move(holder));
}

bool PlayerActions::BeginCast(bool toggleAttackType) {
    ZrPlayer* p = Player();
    if (!p || p->state == PS::kPlayerDead) return false;
    StrikePreamble();
    p->FireTrigger(N::kAttack);
    // The animation is the first bite's in either case; the flip only decides which bite comes
    // next.
    if (toggleAttackType) p->isSecondAttack = !p->isSecondAttack;
    p->WaitForCastComplete();
    return true;
}

// ---- Balls ----

void PlayerActions::MagicFireBall(int damage) {
    // Written before the check for death, so it changes even if the cast is refused. A second cast
    // before the throw replaces the value that the first release will use.
    fireBallDamageValue = damage;
    if (!BeginCast(true)) return;
    // The Ref is checked at the throw, so a release that arrives after this component is gone does
    // nothing.
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ReleaseBall();
    });
}

void PlayerActions::MagicFrostBall(int damage) {
    frostBallDamageValue = damage;
    if (!BeginCast(true)) return;
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ReleaseIceBall();
    });
}

void PlayerActions::ThrowBall(const std::string& templatePath, Event<std::vector<Collider*>, int>& hitEvent,
                              int damage) {
    ZrPlayer* p = Player();
    if (!p) return;
    GameObject* hand = p->throwHandTransform.get();
    GameObject* ball = Resources::Instantiate(templatePath);
    if (ball) {
        ball->transform().SetParent(hand ? &hand->transform() : &p->transform(), false);
        ball->transform().SetLocalPosition(Vec3{0.0f});
        if (auto* magic = ball->GetComponent<MagicBall>()) {
            magic->onApplyDamage.Subscribe(
                [&hitEvent](const std::vector<Collider*>& hit, int value) { hitEvent.Raise(hit, value); });
            magic->Throw(&p->transform(), damage, kBallForce);
        } else {
            Log::Warning(Str() << "PlayerActions: the ball template '" << templatePath << "' has no MagicBall");
        }
    }
    p->GoToIdle(0.001f, true);
}

void PlayerActions::ReleaseBall() {
    ThrowBall(Player() ? Player()->fireballPrefab : "", onApplyFireBallEffect, fireBallDamageValue);
}

void PlayerActions::ReleaseIceBall() {
    ThrowBall(Player() ? Player()->iceballPrefab : "", onApplyFrostBallEffect, frostBallDamageValue);
}

// ---- Lightning ----

void PlayerActions::MagicLightening(int damage) {
    // Doubles what the bridge computed: 25 comes out as 50.
    lighteningDamageValue = 2 * damage;
    if (!BeginCast(false)) return;
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ApplyThunderEffect();
    });
}

void PlayerActions::ApplyThunderEffect() {
    ZrPlayer* p = Player();
    if (!p) return;
    if (EffectsHandler* fx = SceneEffects(*p)) fx->ShowThunderEffect(p);
    // Range is measured at the throw, not at the cast, so a creature that walks in during the
    // swing is struck and one that leaves is spared.
    std::vector<Collider*> hit = p->CollidersAround(3.0f * p->attackRadius, p->onlineEnemyLayer);
    onApplyThunderEffect.Raise(hit, lighteningDamageValue);
    p->GoToIdle(0.001f, true);
}

// ---- Effects on the caster ----

void PlayerActions::MagicInvincible(int invincibleTime) {
    ZrPlayer* p = Player();
    if (!p) return;
    p->MakeInvincible(static_cast<float>(invincibleTime));
}

void PlayerActions::MagicHealth() {
    if (SessionPort* gc = SessionPort::Current()) gc->RefillEnergy();
    if (ZrPlayer* p = Player())
        if (EffectsHandler* fx = PlayerEffects(*p)) EffectsHandler::Restart(fx->healEffect.get());
}

// ---- Projectiles ----

void PlayerActions::MagicPlasma(int damage) {
    // For a bite of 20, plasma stores 40, poison 80 and super 120, all in this one field.
    newMagicDamageValue = 2 * damage;
    if (!BeginCast(true)) return;
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ReleasePlasma();
    });
}

void PlayerActions::MagicPoison(int damage) {
    newMagicDamageValue = 4 * damage;
    if (!BeginCast(true)) return;
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ReleasePoison();
    });
}

void PlayerActions::MagicSuper(int damage) {
    newMagicDamageValue = 6 * damage;
    if (!BeginCast(true)) return;
    OnNextThrow([self = Ref<PlayerActions>(this)] {
        if (PlayerActions* a = self.get()) a->ReleaseSuper();
    });
}

void PlayerActions::LaunchProjectile(GameObject* launchEffect, const std::string& templatePath, float yaw,
                                     Event<Collider*, int>& hitEvent) {
    ZrPlayer* p = Player();
    if (!p) return;
    if (launchEffect) {
        launchEffect->SetActive(false);
        if (GameObject* hand = p->throwHandTransform.get())
            launchEffect->transform().SetParent(&hand->transform(), false);
        launchEffect->transform().SetLocalPosition(Vec3{0.0f});
        launchEffect->transform().SetLocalEulerAngles(Vec3{0.0f, 180.0f, 0.0f});
        launchEffect->SetActive(true);
    }
    GameObject* face = p->faceTransform.get();
    const Vec3 at = face ? face->transform().position() : p->ColliderCenter();
    GameObject* shot = Resources::Instantiate(templatePath, at, Quat{1.0f, 0.0f, 0.0f, 0.0f});
    if (!shot) return;
    auto* effect = shot->GetComponent<ShootParticleEffect>();
    if (!effect) {
        Log::Warning(Str() << "PlayerActions: the projectile template '" << templatePath
                           << "' has no ShootParticleEffect");
        return;
    }
    if (GameObject* child = effect->effectChildTransform.get())
        child->transform().SetRotation(p->transform().rotation());
    if (yaw != 0.0f || &hitEvent == &onApplySuperMagicEffect) shot->transform().SetEulerAngles(Vec3{0.0f, yaw, 0.0f});
    effect->Init(&p->transform(), [self = Ref<PlayerActions>(this), &hitEvent](Collider* c) {
        // The damage is read at the moment of the hit: a later cast may have changed it.
        if (PlayerActions* a = self.get()) hitEvent.Raise(c, a->newMagicDamageValue);
    });
}

void PlayerActions::ReleasePlasma() {
    ZrPlayer* p = Player();
    if (!p) return;
    EffectsHandler* fx = PlayerEffects(*p);
    LaunchProjectile(fx ? fx->plasmaLaunchEffect.get() : nullptr, p->plasmaEffectPrefab, 0.0f,
                     onApplyPlasmaMagicEffect);
    p->GoToIdle(0.001f, true);
}

void PlayerActions::ReleasePoison() {
    ZrPlayer* p = Player();
    if (!p) return;
    EffectsHandler* fx = PlayerEffects(*p);
    LaunchProjectile(fx ? fx->poisonLaunchEffect.get() : nullptr, p->poisonEffectPrefab, 0.0f,
                     onApplyPoisonMagicEffect);
    p->GoToIdle(0.001f, true);
}

void PlayerActions::ReleaseSuper() {
    ZrPlayer* p = Player();
    if (!p) return;
    EffectsHandler* fx = PlayerEffects(*p);
    for (float yaw : kSuperSpread)
        LaunchProjectile(fx ? fx->superLaunchEffect.get() : nullptr, p->superEffectPrefab, yaw,
                         onApplySuperMagicEffect);
    p->GoToIdle(0.001f, true);
}

}  // namespace wk
