// FamilyController: showing the cub, storing it and building it in later scenes.
#include "game/family/FamilyController.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Controller.h"
#include "game/family/Cub.h"
#include "game/family/FamilyInteraction.h"
#include "game/family/FamilyMember.h"
#include "game/content/FamilyTuning.h"
#include "game/player/ZrPlayer.h"
#include "game/core/WorldLayers.h"
#include "game/core/SessionPort.h"

namespace wk {

namespace {

// Brings the cub into the world and records its birth. FamilyBirth calls ShowCub for the newborn
// and later CubBorned to store it; when a later scene starts, Start finds the stored friendship
// and builds the cub through CreateFollowingCub. Make turns a missing template into a warning and
// a null, which the creating methods pass on to their callers.
ZrPlayer* ThePlayer() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Player() : nullptr;
}

GameObject* Make(const std::string& path) {
    if (path.empty() || !Resources::HasTemplate(path)) {
        Log::Warning(Str() << "FamilyController: no template at '" << path << "'; the cub is not shown");
        return nullptr;
    }
    return Resources::Instantiate(path);
}

}  // namespace

FamilyController* FamilyController::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<FamilyController>() : nullptr;
}

void FamilyController::Start() {
    // The scene places its members itself; nothing is left to set up here.
    Invoke("SetupStartingFamily", 0.2f, [] {});
    // The scene's controller has to ask for the cub as well; the stored friendship alone does not
    // create one.
    if (createFollowingCubWhenBorn && Controller::IsFamilyFriend(Cub::familyNumber)) CreateFollowingCub();
}

GameObject* FamilyController::ShowCub() {
    GameObject* cub = Make(cubPrefab);
    ZrPlayer* p = ThePlayer();
    // Without a player the cub is still returned, but stays where its template put it.
    if (!cub || !p) return cub;
    // The offset is in the player's own space, so the cub stands to the player's left whichever
    // way the player faces, and then copies that facing.
    cub->transform().SetPosition(p->transform().TransformPoint(Vec3{-1.0f, 0.0f, 0.0f}));
    cub->transform().SetEulerAngles(p->transform().eulerAngles());
    return cub;
}

// Static, so the birth is stored even when the scene holds no FamilyController.
void FamilyController::CubBorned() {
    Controller::UnlockFamilyMember(Cub::familyNumber);
    Controller::MakeFamilyFriend(Cub::familyNumber);
    Controller::CubBorned();
}

FamilyMember* FamilyController::InstantiateMember(int familyNumber, const std::string& name) {
    GameObject* o = Make(familyPrefab);
    if (!o) return nullptr;
    o->SetName(name);
    // Multiplies the template's own scale: 2 with a cubScale of 0.5 gives 1. This applies to
    // whatever familyNumber is passed, not just the cub's.
    o->transform().SetLocalScale(o->transform().localScale() * FamilyTuning::Get().cubScale);
    FamilyMember* member = o->GetComponent<FamilyMember>();
    if (member) member->familyNumber = familyNumber;
    return member;
}

// Makes two objects, the sitting animal from cubPrefab and a family member from familyPrefab. Only
// the first is returned, and a failure of one does not stop the other.
Cub* FamilyController::CreateSittingCub() {
    GameObject* o = Make(cubPrefab);
    Cub* cub = o ? o->GetComponent<Cub>() : nullptr;
    if (cub) cub->Init();
    InstantiateMember(Cub::familyNumber, "Cub");
    return cub;
}

FamilyMember* FamilyController::CreateFollowingCub() {
    FamilyMember* member = InstantiateMember(Cub::familyNumber, "FamilyMember_" + std::to_string(Cub::familyNumber));
    // A cub that is already a friend is complete here, which is the way out when Start calls. One
    // not yet befriended goes on to get an interaction and a trigger sphere of radius 8.
    if (!member || Controller::IsFamilyFriend(Cub::familyNumber)) return member;
    GameObject& o = member->gameObject();
    o.AddComponent<FamilyInteraction>();
    // Parented to the member, so the volume moves along when the member is placed at the origin
    // below.
    GameObject* volume = o.engine().CreateObject("NoticeVolume", &o.transform());
    volume->SetLayer(WorldLayers::kTriggers);
    volume->AddComponent<SphereCollider>(8.0f)->SetIsTrigger(true);
    o.transform().SetPosition(Vec3{0.0f});
    return member;
}

}  // namespace wk
