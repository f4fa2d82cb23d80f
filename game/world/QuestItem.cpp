// QuestItem: the shared pick-up steps.
#include "game/world/QuestItem.h"

#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/Controller.h"
#include "game/core/Rewards.h"
#include "game/content/GameData.h"
#include "game/content/Strings.h"
#include "game/player/PlayerContacts.h"
#include "game/core/SessionPort.h"
#include "game/core/MiniMapItemPlacer.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

// Carries an item from the player's trigger contact to its removal. The contact handler calls
// PickUp, which reaches DestroySelf at once or through a delayed Invoke when there is a camera to
// show it. The kinds take part through virtual hooks: OnPickedUp runs at the contact, Store and
// OnStored just before the object is destroyed. pickedUp_ guards the first half, IsAlive the
// second, and cutSceneCamera hands the camera from one to the other.
const std::string& QuestItem::AllCollectedText() { return Strings::Get("collectibles.AllCollected"); }

void QuestItem::RegisterPlayerContacts() {
    // Each item's Awake runs this again with the same captureless handler. The item is looked up
    // on the touched object, so it does not matter which one registered it.
    for (const char* tag : kTags) {
        PlayerContacts::Shared().Set(ContactKind::kTriggerEnter, tag, [](ZrPlayer&, GameObject& other) {
            if (auto* item = other.GetComponent<QuestItem>()) item->PickUp();
        });
    }
}

void QuestItem::PickUp() {
    if (pickedUp_) return;
    pickedUp_ = true;
    if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
    OnPickedUp();
    if (Spins()) {
        Tween::Float(kStartSpeed * speed, 0.0f, kSpinDownSeconds, [ref = Ref<QuestItem>(this)](float v) {
            if (QuestItem* item = ref.get()) item->speed = v;
        }).SetTarget(this);
    }

    SessionPort* gc = SessionPort::Current();
    Camera* cam = gc ? gc->CutSceneCamera() : nullptr;
    cutSceneCamera = cam;
    if (!cam) {
        DestroySelf();
        return;
    }
    cam->SetEnabled(true);
    cam->transform().SetPosition(transform().TransformPoint(transform().forward() + CameraOffset()));
    cam->transform().LookAt(transform().position());
    Invoke("DestroySelf", kShowSeconds, [this] { DestroySelf(); });
}

void QuestItem::DestroySelf() {
    if (!gameObject().IsAlive()) return;
    if (Camera* cam = cutSceneCamera.get()) cam->SetEnabled(false);
    Store();
    OnStored();
    RemoveMarker();
    Object::Destroy(&gameObject());
}

void QuestItem::Update() {
    if (!Spins() || speed == 0.0f) return;
    transform().Rotate({0.0f, speed * Time::deltaTime(), 0.0f});
}

void QuestItem::CreateMarker() {
    if (mapItem_ || markerColor.a <= 0.0f) return;
    mapItem_ = MiniMapItemPlacer::Place(gameObject(), markerGraphic, markerColor, kMarkerSize)->mapItem;
}

bool QuestItem::HasMarker() const { return static_cast<bool>(mapItem_); }

void QuestItem::RemoveMarker() {
    if (auto* placer = GetComponent<MiniMapItemPlacer>()) placer->DestroyMiniMapItem();
    if (MiniMapMarker* marker = mapItem_.get()) Object::Destroy(marker);
    mapItem_.reset();
}

void QuestItem::Notify(const std::string& text) {
    if (SessionPort* gc = SessionPort::Current()) gc->ShowAchNotification(text, kNotificationBlinks);
}

void QuestItem::PayReward() { Rewards::Pay(GameData::Get().collectibles.rewardPoints); }

}  // namespace wk
