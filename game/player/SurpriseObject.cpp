// SurpriseObject: placement, the player's touch and the eight effects.
#include "game/player/SurpriseObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Controller.h"
#include "game/core/Rewards.h"
#include "game/content/Strings.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"
#include "game/core/MagicSpellStock.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/HudPort.h"

namespace wk {

// The switch has no default branch: a type value outside the eight falls through to the empty
// string at the end. Only the free points text is assembled, with the number placed between two
// translated parts so each language can word both sides of it.
std::string SurpriseObject::NotificationText(const SurpriseData& s) {
    switch (s.type) {
        case SurpriseItemType::kFillHunger: return Strings::Get("surprises.FillHunger");
        case SurpriseItemType::kDepleteHunger: return Strings::Get("surprises.DepleteHunger");
        case SurpriseItemType::kFreePoints:
            return Strings::Get("surprises.FreePointsPrefix") + std::to_string(s.val) +
                   Strings::Get("surprises.FreePointsSuffix");
        case SurpriseItemType::kEnemyGiant: return Strings::Get("surprises.EnemyGiant");
        case SurpriseItemType::kMagicFireball: return Strings::Get("surprises.MagicFireball");
        case SurpriseItemType::kMagicIceball: return Strings::Get("surprises.MagicIceball");
        case SurpriseItemType::kMagicInvincibility: return Strings::Get("surprises.MagicInvincibility");
        case SurpriseItemType::kMagicThunderbolt: return Strings::Get("surprises.MagicThunderbolt");
    }
    return {};
}

// Keeps its own copy of the data. Until this has run, data is empty, and both the touch and
// Collect refuse to do anything.
void SurpriseObject::Init(const SurpriseData& surprise) {
    data = surprise;
    isCollected = false;
    // A gold dot on the map until it is taken.
    if (!GetComponent<MiniMapMarker>()) {
        auto* marker = gameObject().AddComponent<MiniMapMarker>();
        marker->color = Vec4{1.0f, 0.82f, 0.3f, 1.0f};
        marker->size = 8.0f;
    }
    // The ray starts at the object's own position and looks down only, so it must be placed above
    // the ground. If nothing is hit, or the first hit is not tagged Terrain, the object stays
    // where it is.
    RaycastHit hit;
    if (Physics::Raycast(transform().position(), -math::kUp, hit, Physics::kInfinity, Physics::kAllLayers) &&
        hit.collider && hit.collider->gameObject().CompareTag("Terrain")) {
        // Half the box height lifts the object so it stands on the ground instead of sinking into
        // it: a box 2 units high gives 1, and the root ends 1 above the hit point. Without a box
        // it lands on the point itself.
        float half = 0.0f;
        if (auto* box = GetComponent<BoxCollider>()) half = box->bounds().extents.y;
        transform().SetPosition(hit.point + Vec3{0.0f, half, 0.0f});
    }
    // A random start keeps neighbouring surprises from bobbing and turning in step.
    phase_ = Random::Range(0.0f, 6.28f);
}

void SurpriseObject::Update() {
    if (isCollected) return;
    GameObject* m = model.get();
    if (!m) return;
    // A slow turn and a gentle bob: a thing to pick up, not scenery.
    phase_ += Time::deltaTime();
    // With the phase counted in seconds, the bob swings 0.15 either way about every 3.1 seconds,
    // and the turn of 40 degrees per second takes 9 seconds to come round. Both write the model's
    // local pose outright, so an offset set on the model elsewhere is lost.
    m->transform().SetLocalPosition(Vec3{0.0f, 0.15f * std::sin(phase_ * 2.0f), 0.0f});
    m->transform().SetLocalEulerAngles(Vec3{0.0f, phase_ * 40.0f, 0.0f});
}

// Runs again for as long as the player stays inside, hence the early return. The search goes up
// through the parents because the touching collider may sit on a child of the player.
void SurpriseObject::OnTriggerEnter(Collider& other) {
    if (isCollected || !data) return;
    if (other.gameObject().GetComponentInParent<ZrPlayer>()) Collect();
}

bool SurpriseObject::Collect() {
    if (isCollected || !data) return false;
    // Set before anything else happens, so a second touch or call arising from the steps below
    // finds the surprise already taken.
    isCollected = true;
    if (auto* marker = GetComponent<MiniMapMarker>()) Object::Destroy(marker);
    if (GameObject* glow = glowEffect.get()) engine().Destroy(glow);
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GameObject* burst = pickupEffect.get()) {
        // Switching an already active burst off first makes the next line a real activation.
        if (burst->activeSelf()) burst->SetActive(false);
        burst->SetActive(true);
    }
    ++surprisesTaken;
    Apply(*data);
    if (SessionPort* gc = SessionPort::Current()) gc->ShowAchNotification(NotificationText(*data), kNotificationBlinks);
    return true;
}

// Works without a session or a HUD: the hunger effects then do nothing, while spells, points and
// the giant still go ahead.
void SurpriseObject::Apply(const SurpriseData& s) {
    SessionPort* gc = SessionPort::Current();
    HudPort* ui = gc ? gc->Hud() : nullptr;
    auto freeSpell = [&](MagicType type) {
        MagicSpellStock::PurchaseMagicSpell(type, 1);
        if (ui) ui->UpdateGameUI();
    };
    // Spawned things become siblings of the surprise, not its children.
    Transform* parent = transform().parent();
    switch (s.type) {
        case SurpriseItemType::kFillHunger:
            if (ui) ui->RefillHunger();
            break;
        case SurpriseItemType::kDepleteHunger:
            if (ui) ui->DepleteHunger();
            break;
        case SurpriseItemType::kFreePoints:
            // The points go one way or the other: a nymph with a known template is told the amount
            // by message, otherwise they are paid here.
            if (!s.nymph.empty() && Resources::HasTemplate(s.nymph)) {
                GameObject* nymph = Resources::Instantiate(s.nymph, transform().position(), math::kIdentity, parent);
                if (nymph) nymph->SendMessage("SetFreePoints", s.val);
            } else {
                // Without a nymph to hand them over, the points come with the find itself.
                Rewards::Pay(s.val);
            }
            break;
        case SurpriseItemType::kEnemyGiant: SpawnGiant(s); break;
        case SurpriseItemType::kMagicFireball: freeSpell(MagicType::kFireball); break;
        case SurpriseItemType::kMagicIceball: freeSpell(MagicType::kIceBall); break;
        case SurpriseItemType::kMagicInvincibility: freeSpell(MagicType::kInvincibility); break;
        case SurpriseItemType::kMagicThunderbolt: freeSpell(MagicType::kLightening); break;
    }
}

}  // namespace wk
