// ShootParticleEffect: flight, first touch and the hit effect.
#include "game/player/ShootParticleEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"
#include "game/player/SpellTargets.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

// Carries a spell projectile from launch to its first hit. Init has to come first: it fixes the
// direction, takes the caster's creature layers if no mask is set, starts the launch sound and
// schedules removal, and Update does nothing until it has run. Update then moves the projectile
// and searches a small sphere round it, passing the first living creature that isn't the caster to
// Hit. Hit sets the flag that stops Update, attaches the effect and reports the target.
void ShootParticleEffect::Init(Transform* player, std::function<void(Collider*)> handler) {
    transform().SetLocalScale(Vec3{1.0f});
    if (SessionPort* gc = SessionPort::Current()) {
        Vec3 local = transform().localPosition();
        local.y += gc->NewEffectYAddValue();
        transform().SetLocalPosition(local);
    }
    playerTransform = player ? &player->gameObject() : nullptr;
    moveDir = player ? player->forward() : transform().forward();
    if (player)
        if (auto* caster = player->gameObject().GetComponent<ZrPlayer>(); caster && targetLayers == 0)
            targetLayers = caster->onlineEnemyLayer;
    handler_ = std::move(handler);
    if (auto* sound = GetComponent<AudioSource>()) {
        sound->SetVolume(Controller::GetSFXValue());
        sound->Play();
    }
    initialised_ = true;
    engine().Destroy(&gameObject(), kLifetime);
}

void ShootParticleEffect::Update() {
    if (!initialised_ || hasHit_) return;
    // At 25 m/s and 60 frames a second a step is about 0.42 m, well inside the default hitRadius
    // of 1.2, so successive spheres overlap.
    transform().Translate(moveDir * kSpeed * Time::deltaTime(), Space::Self);
    const Vec3 here = transform().position();
    const GameObject* caster = playerTransform.get();
    for (Collider* c : Physics::OverlapSphere(here, hitRadius, targetLayers)) {
        if (!c || !SpellTargets::IsCreature(c->gameObject())) continue;
        // Not the caster itself (nor anything standing exactly where it stands).
        if (caster && glm::length(c->transform().position() - caster->transform().position()) < 1e-3f) continue;
        Hit(*c);
        return;
    }
}

void ShootParticleEffect::Hit(Collider& target) {
    hasHit_ = true;
    if (!explosionEffect.empty()) {
        const Quat facing = transform().rotation();
        if (GameObject* fx = Resources::Instantiate(explosionEffect, transform().position(), facing))
            fx->transform().SetParent(&target.transform(), true);
    }
    OnApplyDamageEffect.Raise(&target);
    // The handler is called through a local copy, which stays alive even if the call replaces or
    // clears handler_.
    if (auto call = handler_) call(&target);
    engine().Destroy(&gameObject());
}

}  // namespace wk
