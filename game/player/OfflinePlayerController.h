// OfflinePlayerController: the local action bridge on the player. It answers ZrPlayer's
// events and GameController's steering through PlayerActions, applies the player's bite
// to the creatures it hits, and runs the lava burn ticks. Its subscriptions live as long
// as it does.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Collider;
class PlayerActions;
class ZrPlayer;

class OfflinePlayerController : public Behaviour {
public:
    Ref<PlayerActions> playerActions;  // found on the same object at start when not set
    Ref<ZrPlayer> player;

    // Lava: damage of a quarter bite, truncated, no hit reaction.
    void ApplyDamageToSelf();
    // Damages each living creature among the colliders with the player's bite.
    void DamageEnemies(const std::vector<Collider*>& colliders, int damage);

    // The damage each spell's cast is given (bite damage D, stamina points S).
    static int LighteningCastDamage(int biteDamage, int staminaPoints);
    static int InvincibleSeconds(int staminaPoints);
    // Spells cast in this process, by MagicType number (the headless report).
    static inline int spellsCast[8] = {};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(int killingId);
    void OnAttack();
    void OnStartFeetBurn();
    void OnEndFeetBurn();
    void ApplyStoredLooks();
    // Spells: casts forwarded to PlayerActions, hits to the creatures (OfflinePlayerControllerMagic.cpp).
    void ListenToSpells(ZrPlayer& player, PlayerActions& actions);

    ScopedConnection deathConnection_;  // dropped by its own handler: death is handled once
};

}  // namespace wk
