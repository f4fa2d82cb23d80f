// MagicBall: the fire ball and the frost ball. Thrown from the caster's paw with an
// impulse up and ahead, it flies and falls under gravity; at its first bounce it bursts:
// the burst effect shows at once, and 0.75 s later the ball's glow goes out and every
// creature within three bite radii of it is reported with the ball's damage. The ball is
// gone 5 s after the burst. A ball that never bounces never bursts; it is cleared away
// after kUnburstLifetime so a lost throw does not stay in the world.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Collider;
class Rigidbody;
class Transform;
class ZrPlayer;

class MagicBall : public Behaviour {
public:
    static constexpr float kDamageDelay = 0.75f;
    static constexpr float kRemoveAfterBurst = 5.0f;
    static constexpr float kUnburstLifetime = 12.0f;

    Event<std::vector<Collider*>, int> onApplyDamage;
    Ref<GameObject> fireballEffect;   // the ball's own glow and trail
    Ref<GameObject> explosionEffect;  // shown at the burst
    Ref<Collider> myCollider;
    Ref<Rigidbody> myRigidbody;
    bool hasExploded = false;
    float lastVelY = 0.0f;
    int damageValue = 0;

    void Throw(Transform* playerTransform, int damage, float force);
    void Explode();
    // The damage a creature in range takes: the ball's value times the stamina points,
    // times 2 × 0.25 (so a fire ball deals the bite damage times the stamina points).
    static int BurstDamage(int ballDamage, int staminaPoints);

protected:
    void FixedUpdate() override;

private:
    void ApplyBurstDamage();
    Ref<ZrPlayer> caster_;
    bool thrown_ = false;
};

}  // namespace wk
