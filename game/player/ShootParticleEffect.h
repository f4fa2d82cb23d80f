// ShootParticleEffect: a flying spell projectile (plasma, poison, super). It leaves the
// caster's face along the caster's heading at the moment of the cast, 25 m/s in its own
// frame (so projectiles turned at launch fan out), and lives at most 2 s. The first
// creature it touches gets a hit effect stuck to it and is reported to the handler; then
// the projectile is gone.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace wk {

class Collider;
class Transform;

class ShootParticleEffect : public Behaviour {
public:
    static constexpr float kSpeed = 25.0f;
    static constexpr float kLifetime = 2.0f;

    std::string explosionEffect;           // template of the hit effect
    Ref<GameObject> effectChildTransform;  // the visible part, turned to the caster's rotation
    Ref<GameObject> playerTransform;
    Vec3 moveDir{0.0f};
    float hitRadius = 1.2f;      // how close a creature's collider must come
    LayerMask targetLayers = 0;  // the caster's creature layers
    Event<Collider*> OnApplyDamageEffect;

    void Init(Transform* player, std::function<void(Collider*)> handler);
    bool HasHit() const { return hasHit_; }

protected:
    void Update() override;

private:
    void Hit(Collider& target);

    std::function<void(Collider*)> handler_;
    bool initialised_ = false;
    bool hasHit_ = false;
};

}  // namespace wk
