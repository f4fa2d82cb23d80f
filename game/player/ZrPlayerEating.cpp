// ZrPlayer, eating and carrying: the meal candidate (a dead creature, a food object or a
// bonus mushroom), the HUD's eat, pick-up and drop buttons that follow it, the meal itself
// with the hunger refill, and carrying food in the mouth.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/player/RagdollSwitcher.h"
#include "game/player/Food.h"
#include "game/player/PlayerContacts.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrPlayerShared.h"
#include "game/core/SessionPort.h"
#include "game/core/HudPort.h"
#include "game/world/Mushroom.h"

namespace wk {

using namespace zrplayer;

namespace {

// The food object behind a trigger: the trigger's own object or one it is part of.
Food* FoodOf(GameObject& o) { return o.GetComponentInParent<Food>(); }

// Without a source nothing happens. A null clip leaves the source's current clip in place, so that
// one is played. Stopping first makes the sound restart when it is still running.
void PlayClip(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
    if (!source) return;
    if (clip) source->SetClip(clip);
    source->Stop();
    source->Play();
}

// The creature behind an "EatEnemy" trigger, when it offers an eat transform.
Enemy* EatableCreatureOf(GameObject& o) {
    // Null covers both no creature and a creature without an eat transform, so callers need a
    // single check.
    Enemy* e = o.GetComponentInParent<Enemy>();
    if (!e || !e->GetComponent<EnemyEatTransform>()) return nullptr;
    return e;
}

}  // namespace

// ---- Candidates ----

bool ZrPlayer::PrepareEatEnemy(Enemy* enemy) {
    // The first candidate wins: while one is held, every further offer is refused, the same body
    // included. That makes it harmless for the stay trigger to call this repeatedly.
    if (!enemy || eatingEnemy) return false;
    // A body another eater holds (being eaten or carried) is not offered.
    if (auto* eat = enemy->GetComponent<EnemyEatTransform>(); eat && !eat->CanBeEaten()) return false;
    eatingEnemy = enemy;
    // The subscription belongs to the current candidate. Each path that empties eatingEnemy also
    // disconnects it, and a new path must do the same or a former candidate would still report
    // here.
    eatingEnemyRemovedConnection_ =
        enemy->onRemoveFromScene.Subscribe([this](Enemy* removed) { OnRemoveEatingEnemyFromScene(removed); });
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(true);
        // Carrying a creature is offered in the offline game only; otherwise the body can just be
        // eaten.
        if (IsOffline()) {
            ui->ShowPickUpButton(true);
            ui->ShowDropDownButton(false);
        }
    }
    return true;
}

void ZrPlayer::OnRemoveEatingEnemyFromScene(Enemy* enemy) {
    Enemy* current = eatingEnemy.get();
    if (!enemy || !current || enemy->transform().position() != current->transform().position()) return;
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
        ui->EnemyEatReleased();
    }
    eatingEnemyRemovedConnection_.Disconnect();
    // Losing a carried body also ends the carrying, otherwise the meal triggers would go on
    // refusing new food.
    if (isPickingUpFood) {
        isPickingUpFood = false;
        if (HudPort* ui = UI()) ui->ShowDropDownButton(false);
    }
    // The lock is released before the reset because SetEatingEnemyBeEaten reaches the body through
    // eatingEnemy and does nothing once that is empty.
    SetEatingEnemyBeEaten(true);
    eatingEnemy.reset();
}

// A bonus mushroom has its own slot and can only be eaten, so the carrying buttons are hidden. A
// second mushroom is ignored until the slot is emptied.
void ZrPlayer::PrepareToEat(Mushroom* mushroom) {
    if (!mushroom || eatingMushroom) return;
    eatingMushroom = mushroom;
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(true);
        ui->ShowPickUpButton(false);
        ui->ShowDropDownButton(false);
    }
}

void ZrPlayer::OnMealTriggerEnter(GameObject& o) {
    if (o.CompareTag("EatEnemy")) {
        // Entering shares the stay path. A body that is refused now, say because another eater
        // holds it, is tried again by later stay contacts and becomes the candidate once it is
        // free.
        OnMealTriggerStay(o);
        return;
    }
    if (!o.CompareTag("Mushroom")) return;
    // Food is taken up only with an empty mouth and no creature or food candidate, so creature and
    // food never compete for the buttons.
    if (isPickingUpFood || eatingEnemy || eatingObject) return;
    Food* food = FoodOf(o);
    if (!food) return;
    // The object kept is the one carrying the Food component, which may be a parent of the
    // trigger. The exit handler compares against this same object.
    eatingObject = &food->gameObject();
    eatingObjectEatenConnection_ = food->onFoodEaten.Subscribe([this] { OnFoodEaten(); });
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(true);
        ui->ShowPickUpButton(true);
        ui->ShowDropDownButton(false);
    }
}

void ZrPlayer::OnMealTriggerStay(GameObject& o) {
    if (!o.CompareTag("EatEnemy") || eatingObject || eatingEnemy) return;
    if (Enemy* e = EatableCreatureOf(o)) PrepareEatEnemy(e);
}

void ZrPlayer::OnMealTriggerExit(GameObject& o) {
    if (o.CompareTag("EatEnemy")) {
        Enemy* e = EatableCreatureOf(o);
        if (!e) return;
        // With isComplete false no meal takes place: the call hides the eat and pick-up buttons
        // and, because the mushroom is null, drops the bonus mushroom candidate.
        EatComplete(false, e, nullptr);
        // A carried body stays the candidate although its trigger is left; it is given up by
        // dropping it or by its removal from the scene.
        if (!isPickingUpFood && eatingEnemy.get() == e) {
            eatingEnemyRemovedConnection_.Disconnect();
            SetEatingEnemyBeEaten(true);
            eatingEnemy.reset();
        }
        if (HudPort* ui = UI()) {
            ui->ShowEatButton(false);
            ui->ShowPickUpButton(false);
        }
        return;
    }
    if (!o.CompareTag("Mushroom")) return;
    if (!eatingObject || isPickingUpFood) return;
    Food* food = FoodOf(o);
    // Leaving the trigger of some other food must not cancel the current candidate.
    if (!food || &food->gameObject() != eatingObject.get()) return;
    eatingObjectEatenConnection_.Disconnect();
    eatingObject.reset();
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
    }
}

// Runs when the candidate food reports itself eaten. It clears the candidate and the carrying
// state together, whether the food was in the mouth or on the ground.
void ZrPlayer::OnFoodEaten() {
    eatingObjectEatenConnection_.Disconnect();
    eatingObject.reset();
    isPickingUpFood = false;
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
        ui->ShowDropDownButton(false);
    }
}

// ---- The meal ----

void ZrPlayer::EatComplete(bool isComplete, Enemy* /*enemy*/, Mushroom* mushroom) {
    HudPort* ui = UI();
    if (ui) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
    }
    if (isComplete) {
        // One candidate is consumed per meal, in the order creature, mushroom, food object. The
        // kind stays kNothing when there is no candidate or the creature is still in the mouth.
        MealKind kind = MealKind::kNothing;
        if (Enemy* e = eatingEnemy.get()) {
            // A body in the mouth is dropped before it is eaten.
            if (!isPickingUpFood) {
                kind = MealKind::kCreature;
                // The quest check comes before Remove, while the creature is still the candidate
                // and in the scene.
                e->CheckForEatQuestCompletion();
                e->Remove(true);  // raises onRemoveFromScene, which clears the candidate
            }
        } else if (Mushroom* m = eatingMushroom.get()) {
            kind = MealKind::kMushroom;
            eatingMushroom.reset();
            m->Eat();
        } else if (GameObject* object = eatingObject.get()) {
            kind = MealKind::kFood;
            eatingObjectEatenConnection_.Disconnect();
            // The reference is emptied first; the steps below work on the local pointer.
            eatingObject.reset();
            object->SetActive(false);
            if (Food* food = object->GetComponent<Food>()) food->EatFood();
            StopEatSource();
        }
        if (ui) ui->RefillHunger();
        onMealEaten.Raise(kind);
    }
    // A null mushroom clears whichever one is held, while a given mushroom clears the slot only if
    // it is the one held. Another mushroom's candidate survives.
    if (!mushroom || eatingMushroom.get() == mushroom) eatingMushroom.reset();
}

// ---- Carrying ----

void ZrPlayer::PickedUpFood() {
    if (state == PlayerState::kPlayerDead) return;
    bool picked = false;
    // A creature takes precedence over a food object, as it does in the meal.
    if (Enemy* e = eatingEnemy.get()) {
        isPickingUpFood = true;
        // Locks the body while it is in the mouth: CanBeEaten is what PrepareEatEnemy checks
        // before offering a body. DroppedFood unlocks it.
        SetEatingEnemyBeEaten(false);
        if (auto* eat = e->GetComponent<EnemyEatTransform>())
            if (GameObject* mouth = foodPickupLocation.get()) eat->SetPickUpPosition(mouth->transform());
        // The ragdoll is off while the body is carried and is switched on again after the drop.
        if (e->enableRagdoll)
            if (RagdollSwitcher* ragdoll = e->ragdollSwitcher.get()) ragdoll->EnableRagdoll(false);
        if (Food* food = e->GetComponent<Food>()) food->Pick();
        PlayClip(foodPickupSource.get(), foodPickupClip);
        picked = true;
    } else if (GameObject* object = eatingObject.get()) {
        isPickingUpFood = true;
        if (GameObject* mouth = foodPickupLocation.get()) {
            object->transform().SetPosition(mouth->transform().position());
            // The food becomes a sibling of the mouth marker, sharing its parent, so it moves with
            // that parent. The creature above is placed through its eat transform instead.
            object->transform().SetParent(mouth->transform().parent(), true);
        }
        if (Food* food = object->GetComponent<Food>()) food->Pick();
        PlayClip(foodPickupSource.get(), foodPickupClip);
        picked = true;
    }
    // Nothing was there to pick up, so buttons left over from an earlier candidate are hidden.
    if (!picked)
        if (HudPort* ui = UI()) {
            ui->ShowEatButton(false);
            ui->ShowPickUpButton(false);
            ui->ShowDropDownButton(false);
        }
}

void ZrPlayer::DroppedFood() {
    // Needs both the carrying flag and a creature: a candidate merely lying within reach is not
    // dropped.
    if (Enemy* e = eatingEnemy.get(); isPickingUpFood && e) {
        isPickingUpFood = false;
        Transform& body = e->transform();
        if (GameObject* at = foodDropLocation.get()) body.SetPosition(at->transform().position());
        body.SetParent(nullptr, true);
        if (Food* food = e->GetComponent<Food>()) food->Drop();
        // The ray starts 5 units above the body to find ground that lies higher than the drop
        // point. With the body at y = 2 it starts at y = 7; a hit at y = 2.5 puts the body at y =
        // 2.6, just clear of the surface. Without a usable hit the body stays at the drop point.
        const Vec3 from = body.position() + Vec3{0.0f, 5.0f, 0.0f};
        for (const RaycastHit& hit : Physics::RaycastAll(from, -math::kUp, Physics::kInfinity, terrainLayer)) {
            // Colliders of the body and of the player are passed over, or the body could be set
            // down on itself or on the animal.
            if (IsOwnCollider(hit.collider, body) || IsOwnCollider(hit.collider, transform())) continue;
            body.SetPosition(hit.point + Vec3{0.0f, 0.1f, 0.0f});
            break;
        }
        // Physics takes over only after the body has its final position.
        if (e->enableRagdoll)
            if (RagdollSwitcher* ragdoll = e->ragdollSwitcher.get()) ragdoll->EnableRagdoll(true);
        // The dropped body is no longer the candidate but is unlocked, so a stay contact can offer
        // it again at once.
        eatingEnemyRemovedConnection_.Disconnect();
        SetEatingEnemyBeEaten(true);
        eatingEnemy.reset();
        PlayClip(foodDropSource.get(), foodDropClip);
        return;
    }
    // A food object is detached at the drop location without the ground search that a creature
    // gets.
    GameObject* object = eatingObject.get();
    if (isPickingUpFood && object) {
        isPickingUpFood = false;
        if (GameObject* at = foodDropLocation.get()) object->transform().SetPosition(at->transform().position());
        object->transform().SetParent(nullptr, true);
        if (Food* food = object->GetComponent<Food>()) food->Drop();
        eatingObjectEatenConnection_.Disconnect();
        eatingObject.reset();
        PlayClip(foodDropSource.get(), foodDropClip);
        return;
    }
    // Reached when nothing was carried; only the buttons are brought back in line.
    if (HudPort* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
        ui->ShowDropDownButton(false);
    }
}

// ---- Sounds ----

void ZrPlayer::PlayEatSource() {
    if (AudioSource* s = eatingSource.get()) s->Play();
}

void ZrPlayer::StopEatSource() {
    if (AudioSource* s = eatingSource.get()) s->Stop();
}

// The lock lives on the body's eat transform, which keeps it in the offline game; the
// candidate test above honours it, so a body held here is offered to no other eater.
void ZrPlayer::SetEatingEnemyBeEaten(bool canBeEaten) {
    // Without a candidate this does nothing, so callers set the lock before they reset
    // eatingEnemy.
    if (Enemy* e = eatingEnemy.get())
        if (auto* eat = e->GetComponent<EnemyEatTransform>()) eat->SetCanBeEaten(canBeEaten);
}

// Both tags share the same handlers, which tell them apart by tag themselves.
void InstallMealContacts(PlayerContacts& contacts) {
    for (const char* tag : {"EatEnemy", "Mushroom"}) {
        contacts.Set(ContactKind::kTriggerEnter, tag, [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerEnter(o); });
        contacts.Set(ContactKind::kTriggerExit, tag, [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerExit(o); });
    }
    // Only creatures are retried while the animal stays in the trigger; a food object is offered
    // on entering alone.
    contacts.Set(ContactKind::kTriggerStay, "EatEnemy", [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerStay(o); });
}

}  // namespace wk
