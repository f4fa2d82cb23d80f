// PlayerActions: carries out the player's actions on the animal — bite, jump, drinking,
// fire breath, high flight, feet smoke, death — with their state change, animation,
// physics impulse and hit test, and the follow-up when the model's animation event
// arrives. OfflinePlayerController calls it in answer to ZrPlayer's events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Collider;
class ZrPlayer;

class PlayerActions : public Behaviour {
public:
    // Hit reports of area strikes and projectiles (the bridge damages the creatures).
    Event<std::vector<Collider*>, int> onApplyThunderEffect;
    Event<std::vector<Collider*>, int> onApplyFireBallEffect;
    Event<std::vector<Collider*>, int> onApplyFrostBallEffect;
    Event<Collider*, int> onApplyPlasmaMagicEffect;
    Event<Collider*, int> onApplyPoisonMagicEffect;
    Event<Collider*, int> onApplySuperMagicEffect;

    Ref<ZrPlayer> player;  // found on the same object at start when not set
    int lighteningDamageValue = 0;
    int fireBallDamageValue = 0;
    int frostBallDamageValue = 0;
    int newMagicDamageValue = 0;
    Ref<GameObject> particleObj;  // the fire-breath effect in use

    void Move(Vec2 input);
    void CameraRotationComplete();
    void PlayerDeath();
    void Jump();
    // The colliders within the bite radius; empty when the player is dead.
    std::vector<Collider*> Attack();
    void StartDrink(bool playEatSound);
    void EndDrink();
    void StartFeetSmoke();
    void EndFeetSmoke();
    void BreathFire(GameObject* particle, int damage);
    void StartHighFly(bool isNetworked);
    void EndHighFly();

    // ---- Spells (PlayerActionsMagic.cpp) ----
    // Each cast goes the way of a bite (strike preamble, "Attack") and releases its spell
    // when the model's throw event arrives; a dead caster only records the damage.
    void MagicFireBall(int damage);
    void MagicFrostBall(int damage);
    void MagicLightening(int damage);
    void MagicInvincible(int invincibleTime);
    void MagicHealth();
    void MagicPoison(int damage);
    void MagicPlasma(int damage);
    void MagicSuper(int damage);
    void ReleaseBall();
    void ReleaseIceBall();
    void ApplyThunderEffect();
    void ReleasePoison();
    void ReleasePlasma();
    void ReleaseSuper();
    // Angles of the super spell's three projectiles.
    static constexpr float kSuperSpread[3] = {0.0f, -15.0f, 15.0f};
    static constexpr float kBallForce = 1000.0f;

    // The shared start of a bite or a spell cast: speeds zeroed, state attacking if the
    // guard allows, attack height for fliers, velocity halved.
    void StrikePreamble();
    // The player's grounded test: a ray down hits terrain or water.
    bool IsGrounded() const;

protected:
    void Awake() override;
    void Start() override;

private:
    ZrPlayer* Player();
    void OnFireBreathComplete();
    // Runs `release` at the model's next throw event (at once without a model).
    void OnNextThrow(std::function<void()> release);
    // The strike start of a spell; false when the caster is dead.
    bool BeginCast(bool toggleAttackType);
    void ThrowBall(const std::string& templatePath, Event<std::vector<Collider*>, int>& hitEvent, int damage);
    void LaunchProjectile(GameObject* launchEffect, const std::string& templatePath, float yaw,
                          Event<Collider*, int>& hitEvent);

    std::vector<std::shared_ptr<ScopedConnection>> pendingReleases_;

    ScopedConnection fireBreathConnection_;
    ScopedConnection deathCompleteConnection_;
    int fireDamageValue_ = 0;
};

}  // namespace wk
