// ZrPlayer and its family: howling together, the family call against the nearest creature,
// the call button, sending the family back when the animal dies and gathering it in front
// of the animal at home.
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrPlayerShared.h"
#include "game/core/SessionPort.h"
#include "game/core/HudPort.h"

namespace wk {

using namespace zrplayer;

namespace {

// The creature a family call is made against: the nearest living, visible creature that
// is after the player (provoked), within sphereRadius (the first found of equally near ones).
GameObject* NearestCallTarget(const ZrPlayer& player) {
    const Vec3 me = player.transform().position();
    Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (Collider* c : player.CollidersAround(player.sphereRadius, player.enemyLayer)) {
        Enemy* e = c->gameObject().GetComponentInParent<Enemy>();
        if (!e || e->IsDead() || !e->IsVisible() || !e->IsProvoked()) continue;
        const float d = math::Distance(e->transform().position(), me);
        if (d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

// Whether a creature the population reports as provoked is within sphereRadius.
bool ProvokedCreatureNear(const ZrPlayer& player) {
    SessionPort* gc = SessionPort::Current();
    EnemyGenerator* generator = gc ? gc->Enemies() : nullptr;
    if (!generator) return false;
    const Vec3 me = player.transform().position();
    for (Enemy* e : generator->GetProvokedEnemies())
        if (math::Distance(e->transform().position(), me) <= player.sphereRadius) return true;
    return false;
}

}  // namespace

void ZrPlayer::MakeFamilyMembersHowl() {
    for (const Ref<FamilyMember>& m : familyMembers)
        if (FamilyMember* member = m.get()) member->Howl();
}

void ZrPlayer::StopFamilyMembersHowl() {
    for (const Ref<FamilyMember>& m : familyMembers)
        if (FamilyMember* member = m.get()) member->StopHowling();
}

int ZrPlayer::CallFamilyMembers() {
    const int answer = AnswerFamilyCall();
    onFamilyCall.Raise(answer);
    return answer;
}

int ZrPlayer::AnswerFamilyCall() {
    using HS = Constants::HelpState;
    if (state == PlayerState::kPlayerDead) return static_cast<int>(HS::kHelpNoEnemy);
    GameObject* target = NearestCallTarget(*this);
    if (!target) return static_cast<int>(HS::kHelpNoEnemy);

    // Each member comes from its own side of the creature.
    const Vec3 directions[] = {-math::kRight, math::kForward, math::kRight, -math::kForward};
    int refused = 0;
    bool anyHelping = false;
    int index = 0;
    for (const Ref<FamilyMember>& m : familyMembers) {
        FamilyMember* member = m.get();
        const Vec3 dir = index < 4 ? directions[index] : Vec3{0.0f};
        ++index;
        if (!member) continue;
        if (!member->Help(1.0f, dir, target)) ++refused;
        if (member->IsHelping()) anyHelping = true;
    }
    if (anyHelping) return static_cast<int>(HS::kHelpOn);
    return static_cast<int>(refused == 4 ? HS::kHelpNoFamily : HS::kHelpOn);
}

void ZrPlayer::CheckForNearbyEnemies() {
    if (ProvokedCreatureNear(*this)) return;
    if (HudPort* ui = UI()) ui->DisableCallButton();
}

void ZrPlayer::CheckForEnablingCallButton() {
    if (familyMembers.empty()) return;
    if (HudPort* ui = UI()) ui->EnableCallButton();
}

void ZrPlayer::SendBackFamilyMembers() {
    for (const Ref<FamilyMember>& m : familyMembers)
        if (FamilyMember* member = m.get()) member->BecomeIdle(false, false);
}

void ZrPlayer::MovePlayerToHomePosition() {
    transform().SetPosition(startingPos);
    transform().SetEulerAngles(startingAngles);
    // The list may change while members settle (the mate leaves it to give birth).
    const std::vector<Ref<FamilyMember>> members = familyMembers;
    for (const Ref<FamilyMember>& m : members)
        if (FamilyMember* member = m.get()) member->PlaceInfrontOfPlayer();
}

}  // namespace wk
