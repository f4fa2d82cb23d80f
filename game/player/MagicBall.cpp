// MagicBall: throw, first bounce, burst and damage.
#include "game/player/MagicBall.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/core/Time.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"

namespace wk {

// Carries one thrown ball from release to burst and reports what it hit. Throw detaches the ball,
// pushes it off and arms a lifetime timer; FixedUpdate then watches the vertical speed and calls
// Explode at the first bounce, which schedules ApplyBurstDamage to raise onApplyDamage. For a bite
// of 30, Throw stores 60, and with 4 stamina points BurstDamage gives 60 × 4 × 2 × 0.25 = 120,
// with any fraction dropped.
int MagicBall::BurstDamage(int ballDamage, int staminaPoints) {
    return static_cast<int>(static_cast<float>(ballDamage) * static_cast<float>(staminaPoints) * 2.0f * 0.25f);
}

void MagicBall::Throw(Transform* playerTransform, int damage, float force) {
    if (!myCollider) myCollider = GetComponent<Collider>();
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
    caster_ = playerTransform ? playerTransform->gameObject().GetComponent<ZrPlayer>() : nullptr;
    transform().SetParent(nullptr, true);
    if (Collider* c = myCollider.get()) c->SetEnabled(true);
    if (Rigidbody* rb = myRigidbody.get()) {
        rb->SetIsKinematic(false);
        const Vec3 dir =
            playerTransform ? playerTransform->TransformDirection(Vec3{0.0f, 0.8f, 1.0f}) : Vec3{0.0f, 0.8f, 1.0f};
        // The direction is not normalised: (0, 0.8, 1) is about 1.28 long, so the impulse is about
        // 1.28 × force × the fixed step.
        rb->AddForce(dir * force * Time::fixedDeltaTime(), ForceMode::Impulse);
    }
    damageValue = 2 * damage;
    if (auto* sound = GetComponent<AudioSource>()) {
        sound->SetVolume(Controller::GetSFXValue());
        sound->Play();
    }
    thrown_ = true;
    lastVelY = 0.0f;
    Invoke("ClearUnburst", kUnburstLifetime, [this] {
        if (!hasExploded) engine().Destroy(&gameObject());
    });
}

void MagicBall::FixedUpdate() {
    if (!thrown_ || hasExploded) return;
    Rigidbody* rb = myRigidbody.get();
    if (!rb) return;
    const float velY = transform().InverseTransformDirection(rb->velocity()).y;
    // A bounce is a step from falling to rising, such as -6 and then +2. The climb after the throw
    // does not count, because lastVelY starts at 0 and is not negative until the ball falls.
    if (lastVelY < 0.0f && velY > 0.0f) {
        Explode();
        return;
    }
    lastVelY = velY;
}

void MagicBall::Explode() {
    if (hasExploded) return;
    hasExploded = true;
    CancelInvoke("ClearUnburst");
    if (GameObject* fx = explosionEffect.get()) fx->SetActive(true);
    Invoke("ApplyBurstDamage", kDamageDelay, [this] { ApplyBurstDamage(); });
    // kRemoveAfterBurst has to stay longer than kDamageDelay, because the pending damage call
    // belongs to this object.
    engine().Destroy(&gameObject(), kRemoveAfterBurst);
}

void MagicBall::ApplyBurstDamage() {
    if (GameObject* glow = fireballEffect.get()) glow->SetActive(false);
    if (damageValue <= 0) return;
    ZrPlayer* caster = caster_.get();
    // A caster with an attack radius of 2 gives a burst radius of 6; with no caster left the
    // radius is 15 and the layer mask is 0.
    const float radius = 3.0f * (caster ? caster->attackRadius : 5.0f);
    const Vec3 centre = myCollider ? myCollider->bounds().center : transform().position();
    std::vector<Collider*> hit = Physics::OverlapSphere(centre, radius, caster ? caster->onlineEnemyLayer : 0u);
    onApplyDamage.Raise(hit, BurstDamage(damageValue, Controller::GetStaminaPoints()));
}

}  // namespace wk
