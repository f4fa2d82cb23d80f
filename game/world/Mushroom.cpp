// Mushroom: the offer to the player and the meal's reward.
#include "game/world/Mushroom.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/content/FamilyTuning.h"
#include "game/core/Controller.h"
#include "game/core/Rewards.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/HudPort.h"

namespace wk {

namespace {

// Finds the player behind a touching collider, offers it this mushroom while contact lasts,
// withdraws the offer on exit and pays out when eaten. The eaten flag ends both further offers and
// further payment.
ZrPlayer* PlayerOf(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return nullptr;
    if (auto* p = other.gameObject().GetComponent<ZrPlayer>()) return p;
    // The component may sit on the rigidbody's object instead of the collider's, but the
    // collider's own object must still carry the tag.
    if (Rigidbody* body = other.attachedRigidbody()) return body->gameObject().GetComponent<ZrPlayer>();
    return nullptr;
}

}  // namespace

void Mushroom::OnTriggerStay(Collider& other) {
    if (eaten_) return;
    if (ZrPlayer* p = PlayerOf(other)) p->PrepareToEat(this);
}

void Mushroom::OnTriggerExit(Collider& other) {
    ZrPlayer* p = PlayerOf(other);
    if (!p) return;
    p->EatComplete(false, nullptr, this);
    if (SessionPort* gc = SessionPort::Current())
        if (HudPort* ui = gc->Hud()) ui->ShowEatButton(false);
}

void Mushroom::Eat() {
    if (eaten_) return;
    eaten_ = true;
    Rewards::Pay(FamilyTuning::Get().mushroomPoints);
    if (auto* marker = GetComponent<MiniMapMarker>()) Object::Destroy(marker);
    Object::Destroy(&gameObject());
}

}  // namespace wk
