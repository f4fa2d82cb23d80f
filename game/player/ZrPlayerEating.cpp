// ZrPlayer, eating and carrying: the meal candidate (a dead creature, a food object or a
// bonus mushroom), the HUD's eat, pick-up and drop buttons that follow it, the meal itself
// with the hunger refill, and carrying food in the mouth.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/player/Food.h"
#include "game/player/PlayerContacts.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrPlayerShared.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"
#include "game/world/Mushroom.h"

namespace wk {

using namespace zrplayer;

namespace {

// The food object behind a trigger: the trigger's own object or one it is part of.
Food* FoodOf(GameObject& o) { return o.GetComponentInParent<Food>(); }

void PlayClip(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
    if (!source) return;
    if (clip) source->SetClip(clip);
    source->Stop();
    source->Play();
}

}  // namespace

// ---- Candidates ----

void ZrPlayer::PrepareToEat(Mushroom* mushroom) {
    if (!mushroom || eatingMushroom) return;
    eatingMushroom = mushroom;
    if (UIController* ui = UI()) {
        ui->ShowEatButton(true);
        ui->ShowPickUpButton(false);
        ui->ShowDropDownButton(false);
    }
}

void ZrPlayer::OnMealTriggerEnter(GameObject& o) {
    if (o.CompareTag("EatEnemy")) {
        OnMealTriggerStay(o);
        return;
    }
    if (!o.CompareTag("Mushroom")) return;
    if (isPickingUpFood || eatingEnemy || eatingObject) return;
    Food* food = FoodOf(o);
    if (!food) return;
    eatingObject = &food->gameObject();
    eatingObjectEatenConnection_ = food->onFoodEaten.Subscribe([this] { OnFoodEaten(); });
    if (UIController* ui = UI()) {
        ui->ShowEatButton(true);
        ui->ShowPickUpButton(true);
        ui->ShowDropDownButton(false);
    }
}

void ZrPlayer::OnMealTriggerStay(GameObject& /*other*/) {}

void ZrPlayer::OnMealTriggerExit(GameObject& o) {
    if (!o.CompareTag("Mushroom")) return;
    if (!eatingObject || isPickingUpFood) return;
    Food* food = FoodOf(o);
    if (!food || &food->gameObject() != eatingObject.get()) return;
    eatingObjectEatenConnection_.Disconnect();
    eatingObject.reset();
    if (UIController* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
    }
}

void ZrPlayer::OnFoodEaten() {
    eatingObjectEatenConnection_.Disconnect();
    eatingObject.reset();
    isPickingUpFood = false;
    if (UIController* ui = UI()) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
        ui->ShowDropDownButton(false);
    }
}

// ---- The meal ----

void ZrPlayer::EatComplete(bool isComplete, Enemy* /*enemy*/, Mushroom* mushroom) {
    UIController* ui = UI();
    if (ui) {
        ui->ShowEatButton(false);
        ui->ShowPickUpButton(false);
    }
    if (isComplete) {
        MealKind kind = MealKind::kNothing;
        if (Mushroom* m = eatingMushroom.get()) {
            kind = MealKind::kMushroom;
            eatingMushroom.reset();
            m->Eat();
        } else if (GameObject* object = eatingObject.get()) {
            kind = MealKind::kFood;
            eatingObjectEatenConnection_.Disconnect();
            eatingObject.reset();
            object->SetActive(false);
            if (Food* food = object->GetComponent<Food>()) food->EatFood();
            StopEatSource();
        }
        if (ui) ui->RefillHunger();
        onMealEaten.Raise(kind);
    }
    if (!mushroom || eatingMushroom.get() == mushroom) eatingMushroom.reset();
}

// ---- Carrying ----

void ZrPlayer::PickedUpFood() {
    if (state == PlayerState::kPlayerDead) return;
    bool picked = false;
    if (GameObject* object = eatingObject.get()) {
        isPickingUpFood = true;
        if (GameObject* mouth = foodPickupLocation.get()) {
            object->transform().SetPosition(mouth->transform().position());
            object->transform().SetParent(mouth->transform().parent(), true);
        }
        if (Food* food = object->GetComponent<Food>()) food->Pick();
        PlayClip(foodPickupSource.get(), foodPickupClip);
        picked = true;
    }
    if (!picked)
        if (UIController* ui = UI()) {
            ui->ShowEatButton(false);
            ui->ShowPickUpButton(false);
            ui->ShowDropDownButton(false);
        }
}

void ZrPlayer::DroppedFood() {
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
    if (UIController* ui = UI()) {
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

void ZrPlayer::SetEatingEnemyBeEaten(bool /*canBeEaten*/) {}

void InstallMealContacts(PlayerContacts& contacts) {
    for (const char* tag : {"EatEnemy", "Mushroom"}) {
        contacts.Set(ContactKind::kTriggerEnter, tag, [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerEnter(o); });
        contacts.Set(ContactKind::kTriggerExit, tag, [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerExit(o); });
    }
    contacts.Set(ContactKind::kTriggerStay, "EatEnemy", [](ZrPlayer& p, GameObject& o) { p.OnMealTriggerStay(o); });
}

}  // namespace wk
