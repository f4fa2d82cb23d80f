// CreatureMeal: finding a body to eat and eating it.
#include "game/creatures/CreatureMeal.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"

namespace wk {

// Keeps at most one dead body as the meal candidate and ties the HUD's eat button to it. Update
// drops a candidate that no longer qualifies, or looks for one through FindBody when there is
// none. Every change goes through SetCandidate, which keeps the removal subscription and the
// button in step with the candidate. The HUD's onEatComplete leads to EatCandidate, which removes
// the body and refills hunger.
GameUI* CreatureMeal::Hud() {
    if (!hud_) hud_ = engine().FindObjectOfType<GameUI>(true);
    return hud_.get();
}

// Picks the nearest edible body, measured from the player's collider centre to the closest point
// of the body's bounds, so a large carcass counts from its edge and not its middle.
Enemy* CreatureMeal::FindBody() const {
    auto* player = GetComponent<ZrPlayer>();
    if (!player) return nullptr;
    const Vec3 centre = player->ColliderCenter();
    const LayerMask mask = Layers::GetMask({"EnemyDead"});
    Enemy* best = nullptr;
    float bestDistance = reach;
    for (Collider* c : Physics::OverlapSphere(centre, reach, mask, QueryTriggers::Collide)) {
        Enemy* e = c->gameObject().GetComponent<Enemy>();
        // The layer alone does not decide: the enemy must also be in its dead state and carry the
        // tag, and its eat transform must agree.
        if (!e || e->state != Constants::EnemyState::kEnemyDead || !e->gameObject().CompareTag("EatEnemy")) continue;
        auto* eat = e->GetComponent<EnemyEatTransform>();
        if (!eat || !eat->CanBeEaten()) continue;
        const float d = math::Distance(c->ClosestPointOnBounds(centre), centre);
        if (d <= bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

void CreatureMeal::SetCandidate(Enemy* enemy) {
    if (candidate.get() == enemy) return;
    // The old body's subscription has to go before the new one is made, or its later removal would
    // still call in here.
    removed_.Disconnect();
    candidate = enemy;
    if (enemy)
        removed_ = enemy->onRemoveFromScene.Subscribe([this](Enemy* gone) {
            if (candidate.get() == gone) SetCandidate(nullptr);
        });
    if (GameController* gc = GameController::SharedController())
        if (UIController* ui = gc->uiController.get()) ui->ShowEatButton(enemy != nullptr);
}

void CreatureMeal::Update() {
    // The HUD may not exist yet on the first frames, so this retries until it is found; the flag
    // then keeps EatCandidate from being subscribed twice.
    if (!listening_) {
        if (GameUI* hud = Hud()) {
            Listen(hud->onEatComplete, [this] { EatCandidate(); });
            listening_ = true;
        }
    }
    auto* player = GetComponent<ZrPlayer>();
    if (!player || player->state == Constants::PlayerState::kPlayerDead) {
        SetCandidate(nullptr);
        return;
    }
    Enemy* current = candidate.get();
    if (current) {
        const Collider* box = current->boxCollider();
        const Vec3 centre = player->ColliderCenter();
        // A body is picked up within reach but let go only beyond reach + 1, so the button does
        // not flicker at the edge: with reach 5, one at 5.5 m is kept but not newly chosen. A
        // missing box counts as 7 m and drops the candidate.
        const float d = box ? math::Distance(box->ClosestPointOnBounds(centre), centre) : reach + 2.0f;
        if (current->state != Constants::EnemyState::kEnemyDead || d > reach + 1.0f) SetCandidate(nullptr);
        return;
    }
    // A few looks a second are plenty for a body lying still.
    if (Time::frameCount() % 6 != 0) return;
    SetCandidate(FindBody());
}

bool CreatureMeal::EatCandidate() {
    Enemy* e = candidate.get();
    if (!e) return false;
    // The quest check comes while the enemy is still in the scene. Remove may clear the candidate
    // through the subscription, which is why the local pointer is used and the later
    // SetCandidate(nullptr) can be a no-op.
    e->CheckForEatQuestCompletion();
    e->Remove(true);
    SetCandidate(nullptr);
    if (GameController* gc = GameController::SharedController())
        if (UIController* ui = gc->uiController.get()) ui->RefillHunger();
    return true;
}

}  // namespace wk
