// Nymph: start-up, the hand-over, the petals and the flight out of sight.
#include "game/characters/Nymph.h"

#include <any>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/Strings.h"
#include "game/core/Controller.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/Rewards.h"
#include "game/core/SessionPort.h"
#include "game/player/PlayerContacts.h"

namespace wk {

// ---- The relays ----

void NymphModel::Awake() {
    // The petal animation raises its event by name, so this string must match the one
    // HelperPose::Controller puts at 0.98 of the blow. Without a match the nymph never leaves
    // kBlowPetals, and only the timer set in PickUp removes her.
    OnMessage("BlowPetalsComplete", [this](const std::any&) { BlowPetalsComplete(); });
}

void NymphModel::BlowPetalsComplete() { onBlowPetalsCompleteAction.Raise(this); }

// ---- Words ----

std::string Nymph::KeyWord(KeyType type) {
    switch (type) {
        case KeyType::kGold: return Strings::Get("helpers.KeyGold");
        case KeyType::kSilver: return Strings::Get("helpers.KeySilver");
        case KeyType::kBlue: return Strings::Get("helpers.KeyBlue");
        case KeyType::kGreen: return Strings::Get("helpers.KeyGreen");
    }
    return {};
}

std::string Nymph::PotionWord(PotionType type) {
    switch (type) {
        case PotionType::kRed: return Strings::Get("helpers.PotionRed");
        case PotionType::kBlack: return Strings::Get("helpers.PotionBlack");
        case PotionType::kBlue: return Strings::Get("helpers.PotionBlue");
        case PotionType::kGreen: return Strings::Get("helpers.PotionGreen");
    }
    return {};
}

// The parts are joined with nothing between them, so spacing has to come from the string table.
// With kPoints and 500 free points the text is "500", then the points word, then the collected
// word. An unknown kind returns early, before that last word is added.
std::string Nymph::CollectedText() const {
    std::string text;
    switch (pickUpType) {
        case PickUpType::kPoints: text = std::to_string(freePoints) + Strings::Get("helpers.PointsWord"); break;
        case PickUpType::kKey: text = KeyWord(keyType) + Strings::Get("helpers.KeyWord"); break;
        case PickUpType::kPotion: text = PotionWord(potionType) + Strings::Get("helpers.PotionWord"); break;
        default: return {};
    }
    return text + Strings::Get("helpers.Collected");
}

// ---- Start-up ----

void Nymph::RegisterPlayerContacts() {
    // Every nymph's Awake sets this same handler. It captures no nymph and finds the touched one
    // from the object that was hit, searching upwards because the collider may sit below her root.
    PlayerContacts::Shared().Set(ContactKind::kCollisionEnter, kTag, [](ZrPlayer&, GameObject& other) {
        if (auto* nymph = other.GetComponentInParent<Nymph>()) nymph->PickUp();
    });
}

void Nymph::Awake() {
    RegisterPlayerContacts();
    // A free-points surprise sends its points to the copy it makes of the template.
    OnMessage("SetFreePoints", [this](const std::any& value) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. Only an
        // exact int passes; a float or a 64-bit integer ends in the warning and leaves her item
        // unchanged.
        if (const int* points = std::any_cast<int>(&value)) {
            pickUpType = PickUpType::kPoints;
            freePoints = *points;
        } else {
            Log::Warning("Nymph: SetFreePoints wants a whole number of points; she keeps her own");
        }
    });
}

void Nymph::Start() {
    myTransform_ = &transform();
    myAnimator_ = GetComponentInChildren<Animator>(true);
    if (Animator* animator = myAnimator_.get()) {
        auto* model = animator->GetComponent<NymphModel>();
        // A relay already on the animator's object is reused, so one placed there beforehand does
        // not get a twin.
        if (!model) model = animator->gameObject().AddComponent<NymphModel>();
        modelConnection_ =
            model->onBlowPetalsCompleteAction.Subscribe([this](NymphModel* m) { OnBlowPetalsComplete(m); });
    }
    if (Renderer* first = GetComponentInChildren<Renderer>(true)) {
        auto* relay = first->GetComponent<NymphRenderer>();
        if (!relay) relay = first->gameObject().AddComponent<NymphRenderer>();
        myRenderer_ = relay;
        rendererConnection_ =
            relay->onBecameInvisibleAction.Subscribe([this](NymphRenderer* r) { OnRendererBecomeInvisible(r); });
    }
    if (markerColor.a > 0.0f) {
        auto* marker = gameObject().AddComponent<MiniMapMarker>();
        marker->color = markerColor;
        marker->size = 12.0f;
        mapItem_ = marker;
    }
    // The player can touch her before this delay is over, so the check looks at her state again
    // when it runs.
    Invoke("CheckForAlreadyQuestCompletion", kCheckDelay, [this] { CheckForAlreadyQuestCompletion(); });
}

// Decides whether her item would be a repeat. Only keys and potions are looked up in the store.
bool Nymph::IsItemStored() const {
    switch (pickUpType) {
        case PickUpType::kKey: return Controller::IsKeyUnlocked(keyType);
        case PickUpType::kPotion: return Controller::IsPotionUnlocked(potionType);
        default: return false;  // a points nymph pays in every game
    }
}

void Nymph::CheckForAlreadyQuestCompletion() {
    // PickUp stores the key or potion at once, so after a touch within the first 0.3 s
    // IsItemStored is already true. The state test keeps that nymph from vanishing in the middle
    // of her own scene.
    if (state != NymphState::kIdle || !IsItemStored()) return;
    for (const Ref<GameObject>& guard : guardingEnemies)
        if (GameObject* g = guard.get()) Object::Destroy(g);  // its map marker goes with it
    if (MiniMapMarker* marker = mapItem_.get()) Object::Destroy(marker);
    Object::Destroy(&gameObject());
}

// ---- The hand-over ----

void Nymph::PickUp() {
    // Leaving kIdle is what makes the hand-over happen once: further collisions while she blows or
    // flies stop here and pay nothing.
    if (state != NymphState::kIdle) return;
    if (GameObject* item = pickingObj.get()) item->SetActive(false);
    state = NymphState::kBlowPetals;
    if (Animator* animator = myAnimator_.get(); animator && animator->HasParameter(actionAnimKey))
        animator->SetTrigger(actionAnimKey);
    GuidanceCensus::S().helpersMet.emplace_back("nymph");

    bool announce = true;
    switch (pickUpType) {
        case PickUpType::kPoints: Rewards::Pay(freePoints); break;
        case PickUpType::kKey:
            Controller::UnlockKey(keyType);
            Rewards::Pay(kKeyPoints);
            break;
        case PickUpType::kPotion:
            Controller::UnlockPotion(potionType);
            Rewards::Pay(kPotionPoints);
            // Asked after UnlockPotion, so the potion just handed over counts. When it completes
            // the set, the message for the whole set replaces the one for this potion.
            if (Controller::AreAllMagicItemsCollected()) {
                if (SessionPort* gc = SessionPort::Current())
                    gc->ShowAchNotification(Strings::Get("collectibles.AllCollected"), kNotificationBlinks);
                announce = false;
            }
            break;
        default: break;  // nothing stored, nothing paid
    }
    SessionPort* gc = SessionPort::Current();
    if (announce && gc) gc->ShowAchNotification(CollectedText(), kNotificationBlinks);

    Camera* cam = gc ? gc->CutSceneCamera() : nullptr;
    cutSceneCamera = cam;
    // With no camera to watch her there is no farewell: the item is already paid and announced,
    // and she goes at once, without petals or flight.
    if (!cam) {
        DestroySelf();
        return;
    }
    cam->SetEnabled(true);
    cam->transform().SetPosition(transform().TransformPoint(transform().forward() + Vec3{0.0f, 4.0f, 3.0f}));
    cam->transform().LookAt(transform().position());
    // Upper limit for the whole farewell, counted from the touch. If the petals end after about
    // 1.57 s (0.98 of 1.6 s), some 0.43 s remain for the flight, about 6.5 units at 15 units per
    // second.
    Invoke("DestroySelf", kShowSeconds, [this] { DestroySelf(); });
}

void Nymph::OnBlowPetalsComplete(NymphModel* /*model*/) {
    modelConnection_.Disconnect();
    // Flight starts only from the petals; in any other state the event changes nothing here.
    if (state == NymphState::kBlowPetals) state = NymphState::kFly;
}

void Nymph::Update() {
    const float dt = Time::deltaTime();
    if (state != NymphState::kFly) {
        if (GameObject* item = pickingObj.get()) item->transform().Rotate({0.0f, speed * dt, 0.0f});
        return;
    }
    // Moves along her own up axis at 20 * 0.75 = 15 units per second, so a 0.02 s frame lifts her
    // 0.3 units.
    myTransform_->Translate(math::kUp * (dt * speed * kFlightFactor), Space::Self);
    if (Camera* cam = cutSceneCamera.get()) cam->transform().LookAt(myTransform_->position());
}

void Nymph::OnRendererBecomeInvisible(NymphRenderer* /*renderer*/) {
    // Being out of view while she waits or blows petals must not remove her, so only a flying
    // nymph leaves this way.
    if (state == NymphState::kFly) DestroySelf();
}

void Nymph::DestroySelf() {
    // Both the timer and the loss of sight lead here. Whichever comes second finds her already
    // destroyed and stops.
    if (!gameObject().IsAlive()) return;
    rendererConnection_.Disconnect();
    if (Camera* cam = cutSceneCamera.get()) cam->SetEnabled(false);
    if (MiniMapMarker* marker = mapItem_.get()) Object::Destroy(marker);
    Object::Destroy(&gameObject());
}

void Nymph::OnDestroy() {
    // Ended by the scene while she was watched: the world's camera takes over again.
    if (state != NymphState::kIdle)
        if (Camera* cam = cutSceneCamera.get()) cam->SetEnabled(false);
}

}  // namespace wk
