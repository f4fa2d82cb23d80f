// OfflinePlayerController, spells: each spell event becomes a cast with its damage, and
// every hit the spells report damages the creatures like a bite does.
#include "game/player/OfflinePlayerController.h"

#include "engine/physics/Collider.h"
#include "game/core/Controller.h"
#include "game/player/PlayerActions.h"
#include "game/player/ZrPlayer.h"

namespace wk {

// Connects the spell events in both directions: a cast event from ZrPlayer becomes a call on
// PlayerActions, and a hit event from PlayerActions goes to DamageEnemies. The two static helpers
// work out the values that grow with stamina, both cutting off the fraction. Here a bite of 10
// with 3 stamina points gives 10 × 3 × 0.25 = 7.5, so 7.
int OfflinePlayerController::LighteningCastDamage(int biteDamage, int staminaPoints) {
    return static_cast<int>(static_cast<float>(biteDamage) * static_cast<float>(staminaPoints) * 0.25f);
}

// Starts from 4 seconds and adds half a second per stamina point: 5 points give 6.5, so 6 seconds.
int OfflinePlayerController::InvincibleSeconds(int staminaPoints) {
    return static_cast<int>(static_cast<float>(staminaPoints) * 0.5f + 4.0f);
}

void OfflinePlayerController::ListenToSpells(ZrPlayer& p, PlayerActions& a) {
    // Casts. The actions live on the same object as this bridge, so they outlive it.
    auto actions = [this]() { return playerActions.get(); };
    // Read when the spell is cast, not when the subscription is made, so a changed bite damage
    // counts from the next cast.
    auto bite = [this]() { return player ? player->damageValue : 0; };
    // Counts the cast events themselves, whether or not an action follows. A new MagicType needs a
    // case here, or cast stays null and is dereferenced below; its number must also be a valid
    // index into spellsCast.
    for (MagicType type : AllValues<MagicType>()) {
        Event<>* cast = nullptr;
        switch (type) {
            case MagicType::kFireball: cast = &p.onMagicFireball; break;
            case MagicType::kLightening: cast = &p.onMagicLightening; break;
            case MagicType::kIceBall: cast = &p.onMagicFrostBall; break;
            case MagicType::kInvincibility: cast = &p.onMagicInvincible; break;
            case MagicType::kHealth: cast = &p.onMagicHealth; break;
            case MagicType::kPlasma: cast = &p.onMagicPlasma; break;
            case MagicType::kPoison: cast = &p.onMagicPoison; break;
            case MagicType::kSuper: cast = &p.onMagicSuper; break;
        }
        Listen(*cast, [type] { ++spellsCast[static_cast<int>(type)]; });
    }
    // The lambdas copy the small helpers above, because those are locals that end when this method
    // returns.
    Listen(p.onMagicFireball, [=] {
        if (PlayerActions* x = actions()) x->MagicFireBall(bite());
    });
    Listen(p.onMagicFrostBall, [=] {
        if (PlayerActions* x = actions()) x->MagicFrostBall(bite());
    });
    Listen(p.onMagicLightening, [=] {
        if (PlayerActions* x = actions())
            x->MagicLightening(LighteningCastDamage(bite(), Controller::GetStaminaPoints()));
    });
    Listen(p.onMagicInvincible, [=] {
        if (PlayerActions* x = actions()) x->MagicInvincible(InvincibleSeconds(Controller::GetStaminaPoints()));
    });
    Listen(p.onMagicHealth, [=] {
        if (PlayerActions* x = actions()) x->MagicHealth();
    });
    Listen(p.onMagicPlasma, [=] {
        if (PlayerActions* x = actions()) x->MagicPlasma(bite());
    });
    Listen(p.onMagicPoison, [=] {
        if (PlayerActions* x = actions()) x->MagicPoison(bite());
    });
    Listen(p.onMagicSuper, [=] {
        if (PlayerActions* x = actions()) x->MagicSuper(bite());
    });

    // Hits.
    auto many = [this](const std::vector<Collider*>& hit, int damage) { DamageEnemies(hit, damage); };
    // Wraps a single collider in a list so that single hits pass the same dead and duplicate
    // checks as area hits.
    auto one = [this](Collider* hit, int damage) {
        if (hit) DamageEnemies({hit}, damage);
    };
    Listen(a.onApplyThunderEffect, many);
    // Fire breath raises this event too, so its hits arrive here along with those of the fire
    // ball.
    Listen(a.onApplyFireBallEffect, many);
    Listen(a.onApplyFrostBallEffect, many);
    Listen(a.onApplyPlasmaMagicEffect, one);
    Listen(a.onApplyPoisonMagicEffect, one);
    Listen(a.onApplySuperMagicEffect, one);
}

}  // namespace wk
