// ZrPlayer: lifecycle, look-ups and animator helpers. Movement, vitals, spells and
// contacts live in ZrPlayerMovement.cpp, ZrPlayerVitals.cpp, ZrPlayerSpells.cpp and
// ZrPlayerContacts.cpp.
#include "game/player/ZrPlayer.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/player/CameraLookAt.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/RagdollSwitcher.h"
#include "game/player/ZrPlayerShared.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;
using namespace zrplayer;

// ---- Lifecycle ----

void ZrPlayer::Awake() {
    // Both clips are loaded once and kept for the eating code, which hands them to PlayClip when
    // food is picked up or dropped. A clip that fails to load is only logged, with one message for
    // either of them.
    foodPickupClip = Resources::Load<AudioClip>("Sounds/Player-Food-Pickup");
    foodDropClip = Resources::Load<AudioClip>("Sounds/Player-Food-Drop");
    if (!foodPickupClip || !foodDropClip)
        Log::Info(
            "ZrPlayer: the food pick-up or drop sound is not registered (Sounds/Player-Food-Pickup, "
            "Sounds/Player-Food-Drop); carrying food stays silent");
}

// The order of the steps matters: the component look-ups come first, then the position, then
// InitialItems, and the camera speed last, because it needs the scale that InitialItems works out.
void ZrPlayer::Start() {
    // An animator under the model wins. The whole player is searched only when the model is unset
    // or holds none.
    if (GameObject* m = model.get()) animator_ = m->GetComponentInChildren<Animator>(true);
    if (!animator_) animator_ = GetComponentInChildren<Animator>(true);
    if (RagdollSwitcher* ragdoll = ragdollSwitcher.get()) ragdoll->EnableRagdoll(false);
    rigidbody_ = GetComponent<Rigidbody>();
    isCameraRotationComplete = false;
    damageValue = std::min(Controller::GetAttack(), attackCap);
    collider_ = GetComponent<Collider>();
    // Read before InitialItems calls SetGroundedPos, so it holds the local height the model has on
    // entry.
    if (GameObject* m = model.get()) groundedModelYPos = m->transform().localPosition().y;

    // Has to run before InitialItems, which records the current position as startingPos. A cub
    // skips this and keeps the place it was given.
    if (!isCub) ChooseStartingPosition();
    InitialItems();

    // The camera speed grows with the animal: a myScale of 1.5 gives 6.
    if (Camera* cam = Camera::main())
        if (auto* lookAt = cam->GetComponent<CameraLookAt>()) lookAt->SetSpeed(myScale * 4.0f);
    // The name label is for the online mode only.
    if (Text* label = GetComponentInChildren<Text>()) label->SetEnabled(false);
}

// Puts the player on a random spawn point and then down on the terrain. Online, or with no usable
// point, the player is not moved.
void ZrPlayer::ChooseStartingPosition() {
    if (!IsOffline()) return;
    // Dead references are filtered out first, so whichever index is drawn leads to a usable point.
    std::vector<PlayerSpawnPoint*> points;
    for (const auto& p : spawnPoints)
        if (p) points.push_back(p.get());
    if (points.empty()) return;
    // The list size is passed as the upper bound, so this relies on Range excluding it: three
    // points must give 0, 1 or 2.
    PlayerSpawnPoint* chosen = points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
    const Vec3 at = chosen->transform().position();
    // Set before the ray is cast, so the spawn point's own position stands if no terrain is hit.
    transform().SetPosition(at);
    // The ray starts 10 units above the point, so ground somewhat higher than the point is still
    // found: a point at height 2 is probed from 12 downward.
    for (const RaycastHit& hit :
         Physics::RaycastAll(at + Vec3{0.0f, 10.0f, 0.0f}, -math::kUp, Physics::kInfinity, terrainLayer)) {
        // The player already stands at the point, so its own colliders can lie in the ray's path.
        if (IsOwnCollider(hit.collider, transform())) continue;
        transform().SetPosition(hit.point);
        break;
    }
}

void ZrPlayer::InitialItems() {
    state = PS::kPlayerIdle;
    movingVec = Vec2{0.0f};
    startingPos = transform().position();
    startingAngles = transform().eulerAngles();
    rotationTargetEnemy.reset();
    SetGroundedPos(false);
    const int level = Controller::GetLevel();
    // Level 1 adds no growth. With a growthPerLevel of 0.05, level 5 gives 1 + 4 * 0.05 = 1.2, and
    // maxGrowth limits the result.
    myScale = std::min(1.0f + static_cast<float>(level - 1) * growthPerLevel, maxGrowth);
    transform().SetLocalScale(Vec3{myScale});
}

// ---- Properties and look-ups ----

float ZrPlayer::Speed() const { return movingVec.y * static_cast<float>(Controller::GetSpeed()); }

// These three return null until Start has found the components, so callers have to check them.
Animator* ZrPlayer::animator() const { return animator_.get(); }
Rigidbody* ZrPlayer::rigidbody() const { return rigidbody_.get(); }
Collider* ZrPlayer::collider() const { return collider_.get(); }

PlayerModel* ZrPlayer::playerModel() const {
    // A set model decides alone: if it holds no PlayerModel the result is null, without a search
    // of the rest of the player.
    if (GameObject* m = model.get()) return m->GetComponentInChildren<PlayerModel>(true);
    return GetComponentInChildren<PlayerModel>(true);
}

Vec3 ZrPlayer::ColliderCenter() const {
    if (Collider* c = collider_.get(); c && c->inWorld()) return c->bounds().center;
    return transform().position();
}

bool ZrPlayer::GroundBelow(GameObject** hitObject, Vec3* hitNormal) const {
    Collider* c = collider_.get();
    // Without a collider in the physics world there are no bounds to measure from, so the answer
    // is no ground.
    if (!c || !c->inWorld()) return false;
    const Bounds b = c->bounds();
    RaycastHit best;
    bool found = false;
    // The ray reaches one half height below the feet: with a centre at 1.0 and a half height of
    // 0.5, the feet are at 0.5 and the ray ends at 0.0.
    for (const RaycastHit& hit : Physics::RaycastAll(b.center, -math::kUp, b.extents.y * 2.0f, terrainLayer)) {
        if (IsOwnCollider(hit.collider, transform())) continue;
        // Distances are compared, so the nearest surface wins whatever order the hits come in.
        if (!found || hit.distance < best.distance) {
            best = hit;
            found = true;
        }
    }
    // On failure neither output is written. On success each one is filled only if the caller
    // passed a pointer for it.
    if (!found) return false;
    if (hitObject) *hitObject = best.gameObject();
    if (hitNormal) *hitNormal = best.normal;
    return true;
}

std::vector<Collider*> ZrPlayer::CollidersAround(float radius, LayerMask mask) const {
    // The list holds colliders, not creatures, so a creature with several colliders can appear
    // more than once.
    std::vector<Collider*> out;
    for (Collider* c : Physics::OverlapSphere(ColliderCenter(), radius, mask))
        if (!IsOwnCollider(c, transform())) out.push_back(c);
    return out;
}

void ZrPlayer::FireTrigger(const char* name) {
    // A name the animator does not have is skipped, so callers can send the same names to animals
    // with different animators.
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}
void ZrPlayer::SetAnimatorBool(const char* name, bool value) {
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetBool(name, value);
}
void ZrPlayer::SetAnimatorFloat(const char* name, float value) {
    if (Animator* a = animator_.get(); a && a->HasParameter(name)) a->SetFloat(name, value);
}

void ZrPlayer::UpdateDamageValue() { damageValue = Controller::GetAttack(); }

// The material and tattoo lists belong to the character editor; without one in the scene
// the animal keeps the look it was built with.
void ZrPlayer::UpdateMaterial(int /*index*/) {}
void ZrPlayer::UpdateTatoo(int /*index*/) {}

void ZrPlayer::HandleAdjustVolume(float volume) {
    for (const Ref<AudioSource>* s :
         {&attackSource, &startingSource, &eatingSource, &foodPickupSource, &foodDropSource, &jumpSource, &fireSource})
        if (AudioSource* src = s->get()) src->SetVolume(volume);
    if (AudioSource* run = runningSource.get()) run->SetVolume(volume == 0.0f ? 0.0f : runningVolume);
}

void ZrPlayer::PlayJumpSound() {
    if (AudioSource* s = jumpSource.get()) s->Play();
}

}  // namespace wk
