/*
 * Counts kills and survival time for one game and gives other code access to them through a single
 * shared slot. Awake claims the slot and OnDestroy frees it; in between, CountKill and Current
 * work on whichever instance holds it.
 */
#include "game/session/SessionStats.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"

namespace wk {
namespace {

Ref<SessionStats>& Slot() {
    static Ref<SessionStats> current;
    return current;
}

}  // namespace

SessionStats* SessionStats::Current() { return Slot().get(); }

void SessionStats::CountKill() {
    if (SessionStats* s = Current()) ++s->kills;
}

void SessionStats::Awake() {
    // The first instance keeps the slot; a later one does not replace it.
    if (!Slot()) Slot() = this;
}

void SessionStats::OnDestroy() {
    // Only the holder clears the slot, so destroying another instance leaves the current one
    // reachable.
    if (Slot().get() == this) Slot().reset();
}

void SessionStats::Update() {
    GameController* gc = GameController::SharedController();
    if (!gc || !gc->CanInteract()) return;
    ZrPlayer* player = gc->player.get();
    if (!player || player->state == Constants::PlayerState::kPlayerDead) return;
    survivedSeconds += Time::deltaTime();
}

}  // namespace wk
