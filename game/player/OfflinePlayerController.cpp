// OfflinePlayerController: wires the player's events, the steering relay and the camera's
// end of opening to PlayerActions, and runs the lava burn ticks.
#include "game/player/OfflinePlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/core/Controller.h"
#include "game/player/PlayerActions.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

// Turns the player's events into calls on PlayerActions and turns the colliders a bite returns
// into damage on creatures. Start makes the subscriptions once both components are found; if
// either is missing it subscribes to nothing. After that the control flow is event driven: a
// handler looks up its target again through the Ref and does nothing when it is gone. The lava
// burn is the one part that runs on a timer, started and cancelled by the two feet burn events.
void OfflinePlayerController::Start() {
    if (!playerActions) playerActions = GetComponent<PlayerActions>();
    if (!player) player = GetComponent<ZrPlayer>();
    ZrPlayer* p = player.get();
    if (!p || !playerActions) {
        Log::Warning(
            "OfflinePlayerController: needs a ZrPlayer and PlayerActions on the same object; the player "
            "will not act");
        return;
    }
    // Held in its own member instead of going through Listen, so that OnDeath can drop this one
    // subscription while the others stay.
    deathConnection_ = p->onDeath.Subscribe([this](int killingId) { OnDeath(killingId); });
    Listen(p->onJump, [this] {
        if (PlayerActions* a = playerActions.get()) a->Jump();
    });
    Listen(p->onAttack, [this] { OnAttack(); });
    ListenToSpells(*p, *playerActions);
    Listen(p->onStartDrink, [this](bool playEatSound) {
        if (PlayerActions* a = playerActions.get()) a->StartDrink(playEatSound);
    });
    Listen(p->onEndDrink, [this] {
        if (PlayerActions* a = playerActions.get()) a->EndDrink();
    });
    Listen(p->onStartFeetBurn, [this] { OnStartFeetBurn(); });
    Listen(p->onEndFeetBurn, [this] { OnEndFeetBurn(); });
    Listen(p->onStartHighFly, [this] {
        if (PlayerActions* a = playerActions.get()) a->StartHighFly(false);
    });
    Listen(p->onEndHighFly, [this] {
        if (PlayerActions* a = playerActions.get()) a->EndHighFly();
    });
    if (Camera* cam = Camera::main())
        if (auto* zr = cam->GetComponent<ZrCamera>())
            Listen(zr->onCameraRotationComplete, [this] {
                if (PlayerActions* a = playerActions.get()) a->CameraRotationComplete();
            });
    if (SessionPort* gc = SessionPort::Current())
        Listen(gc->OnMove(), [this](Vec2 move) {
            // The steering source is stored on the player before Move runs, so the move is handled
            // with the flag that belongs to it. The session is asked again on each move and the
            // flag keeps its last value when there is none.
            if (ZrPlayer* p = player.get())
                if (SessionPort* s = SessionPort::Current()) p->steeredByKeys = s->SteeringByKeys();
            if (PlayerActions* a = playerActions.get()) a->Move(move);
        });
    Invoke("ApplyStoredLooks", 0.01f, [this] { ApplyStoredLooks(); });
}

// Subscriptions made with Listen and the pending calls end with this behaviour.
void OfflinePlayerController::OnDestroy() { deathConnection_.Disconnect(); }

void OfflinePlayerController::ApplyStoredLooks() {
    if (ZrPlayer* p = player.get()) {
        p->UpdateMaterial(Controller::GetTextureIndex(0));
        p->UpdateTatoo(Controller::GetTatooIndex(0));
    }
}

void OfflinePlayerController::OnDeath(int /*killingId*/) {
    // Dropped before the death is carried out, so a further onDeath raised from within PlayerDeath
    // does not come back here.
    deathConnection_.Disconnect();
    if (PlayerActions* a = playerActions.get()) a->PlayerDeath();
}

void OfflinePlayerController::OnAttack() {
    PlayerActions* a = playerActions.get();
    ZrPlayer* p = player.get();
    if (!a || !p) return;
    // Attack both plays the bite and returns the colliders in reach. For a dead player the list is
    // empty, so no creature is hurt.
    DamageEnemies(a->Attack(), p->damageValue);
}

// Creatures take the bite through their own component; the player's attacks pass -1 as
// the attacker. A creature with two colliders in reach is bitten once.
void OfflinePlayerController::DamageEnemies(const std::vector<Collider*>& colliders, int damage) {
    // Remembers the creatures already hit in this call only; the next bite starts with an empty
    // list. A creature with a body and a head collider in the list loses health once.
    std::vector<Enemy*> bitten;
    for (Collider* c : colliders) {
        if (!c) continue;
        Enemy* enemy = c->gameObject().GetComponent<Enemy>();
        // The collider may sit on a child object of the creature, so the parents are searched when
        // its own object has no Enemy.
        if (!enemy) enemy = c->gameObject().GetComponentInParent<Enemy>();
        if (!enemy || enemy->state == Constants::EnemyState::kEnemyDead) continue;
        if (std::find(bitten.begin(), bitten.end(), enemy) != bitten.end()) continue;
        bitten.push_back(enemy);
        enemy->ApplyDamage(damage, -1);
    }
}

void OfflinePlayerController::OnStartFeetBurn() {
    if (PlayerActions* a = playerActions.get()) a->StartFeetSmoke();
    // Clears a burn timer that is still running, so a second start event restarts the count
    // instead of adding a second series of ticks. The first tick comes after 2 s: a burn of 5 s
    // hurts at 2 s and 4 s, and one shorter than 2 s does no damage.
    CancelInvoke("ApplyDamageToSelf");
    InvokeRepeating("ApplyDamageToSelf", 2.0f, 2.0f, [this] { ApplyDamageToSelf(); });
}

void OfflinePlayerController::OnEndFeetBurn() {
    CancelInvoke("ApplyDamageToSelf");
    if (PlayerActions* a = playerActions.get()) a->EndFeetSmoke();
}

void OfflinePlayerController::ApplyDamageToSelf() {
    // A bite of 30 gives 7.5, which becomes 7; a bite below 4 gives 0.
    if (ZrPlayer* p = player.get())
        p->ApplyDamage(static_cast<int>(static_cast<float>(p->damageValue) * 0.25f), false, false);
}

}  // namespace wk
