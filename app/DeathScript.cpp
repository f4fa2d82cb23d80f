// DeathScript: the scripted fatal bite.
#include "app/DeathScript.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"

namespace wk {

void DeathScript::BeginFrame() {
    elapsed_ += Time::unscaledDeltaTime();
    if (done_ || elapsed_ < at_) return;
    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc ? gc->player.get() : nullptr;
    // Before the game starts, during the opening (the animal cannot be hurt yet) or while
    // the session is paused, it waits.
    if (!player || player->isInvincible || !gc->CanInteract()) return;
    if (player->state == Constants::PlayerState::kPlayerDead) {
        done_ = true;
        return;
    }
    const ZrSlider* health = gc->uiController ? gc->uiController->healthSlider() : nullptr;
    const int damage = health ? static_cast<int>(std::ceil(health->CurrentValue())) + 1 : 1000000;
    Log::Info(Str() << "--die-at: a bite of " << damage << " at game second " << elapsed_);
    player->ApplyDamage(damage, true, true);
    done_ = true;
}

}  // namespace wk
