// HomeMarker: bringing the family home.
#include "game/family/HomeMarker.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/family/Cub.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

// Answers for the moment of the call and changes nothing. The player must be alive and the cub's
// number must not yet be a family friend. One living mate who is not giving birth is then enough.
bool HomeMarker::WouldBringHome() {
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* p = gc ? gc->Player() : nullptr;
    if (!p || p->state == Constants::PlayerState::kPlayerDead) return false;
    if (Controller::IsFamilyFriend(Cub::familyNumber)) return false;  // the cub is born already
    for (const Ref<FamilyMember>& m : p->familyMembers)
        if (FamilyMember* member = m.get();
            member && member->familyNumber == kMateNumber && !member->isDead && !member->isGivingBirth)
            return true;
    return false;
}

void HomeMarker::OnTriggerEnter(Collider& other) {
    if (!armed_ || !other.gameObject().CompareTag("Player") || !WouldBringHome()) return;
    // Disarmed only after every check passes, so a refused visit costs no waiting time. After an
    // accepted one, further entries are ignored for kRearmSeconds.
    armed_ = false;
    Invoke("Rearm", kRearmSeconds, [this] { armed_ = true; });
    if (SessionPort* gc = SessionPort::Current())
        if (ZrPlayer* p = gc->Player()) p->MovePlayerToHomePosition();
}

}  // namespace wk
