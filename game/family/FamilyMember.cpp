// FamilyMember: waiting, joining, following, stopping and queueing, howling, placement
// around the player, damage and death. The fight at the player's call is in
// FamilyMemberHelp.cpp.
#include "game/family/FamilyMember.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"
#include "game/family/FamilyBirth.h"
#include "game/content/FamilyTuning.h"
#include "game/core/MiniMapMarker.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

using State = Constants::FamilyMemberState;

namespace {

// Null while there is no session or the session has no player yet; callers check it each time
// instead of keeping the pointer.
ZrPlayer* ThePlayer() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Player() : nullptr;
}

// Family numbers start at 1, so number 1 reads index 0. A number below 1 or past the end gives 0
// instead of reading outside the array.
template <std::size_t N>
float Table(const std::array<float, N>& table, int familyNumber) {
    const int i = familyNumber - 1;
    return (i >= 0 && i < static_cast<int>(N)) ? table[static_cast<std::size_t>(i)] : 0.0f;
}

// Downward rays can start inside or above the animal and hit its own colliders. This covers the
// root and everything below it; a null collider counts as foreign.
bool IsOwn(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

}  // namespace

float FamilyMember::BackForwardOffset(int n) { return Table(std::array{20.0f, 30.0f, 0.0f, 0.0f, 5.0f, 10.0f}, n); }
float FamilyMember::BackRightOffset(int n) { return Table(std::array{20.0f, -20.0f, 40.0f, -40.0f, 30.0f, -30.0f}, n); }
float FamilyMember::HelpSidewaysFactor(int n) { return Table(std::array{-0.3f, -0.1f, 0.1f, 0.3f}, n); }
float FamilyMember::FrontRightOffset(int n) { return Table(std::array{-1.0f, -4.0f, 2.0f, 4.0f}, n); }

// ---- Lifecycle ----

FamilyMember::FamilyMember() {
    OnMessage("SetFamilyNumber", [this](const std::any& number) {
        // The pointer form of any_cast yields null on a type mismatch, so a message carrying
        // anything but an exact int is ignored without an exception.
        if (const int* n = std::any_cast<int>(&number)) familyNumber = *n;
    });
}

void FamilyMember::Start() {
    myRigidBody = GetComponent<Rigidbody>();
    if (GameObject* m = model.get()) modelAnimator = m->GetComponentInChildren<Animator>(true);
    if (!modelAnimator) modelAnimator = GetComponentInChildren<Animator>(true);
    // The first solid collider stands for the body, whose bounds AlignToSlope uses; triggers are
    // passed over because their size says nothing about the body.
    for (Collider* c : gameObject().GetComponents<Collider>())
        if (!c->isTrigger()) {
            myCollider = c;
            break;
        }
    state = State::kFamilyMemberFree;
    if (canFly) targetModelYPos = normalModelYPos;
    if (speed <= 0.0f) speed = FamilyTuning::Get().memberSpeed;
    if (maxHealth <= 0) maxHealth = FamilyTuning::Get().memberHealth;
    health = maxHealth;

    if (Controller::IsFamilyFriend(familyNumber)) {
        // A stored friend gathers behind the player as soon as there is one.
        if (ZrPlayer* p = ThePlayer()) {
            SettleWithPlayer(*p);
        } else if (SessionPort* gc = SessionPort::Current()) {
            // Without a player yet, settling waits for the session's announcement. The handler
            // disconnects itself first, so it serves one announcement.
            initPlayerConnection_ = gc->OnInitPlayer().Subscribe([this](bool) {
                initPlayerConnection_.Disconnect();
                if (ZrPlayer* p = ThePlayer()) SettleWithPlayer(*p);
            });
        }
    } else {
        CreateMiniMapItem();
    }

    canReturnBack = false;
    isGrounded = true;
    isHelping = false;
    if (!childRenderer)
        for (Transform* c : transform().children())
            if (Renderer* r = c->gameObject().GetComponentInChildren<Renderer>()) {
                childRenderer = r;
                break;
            }
    if (AudioSource* s = speakSource.get()) s->SetVolume(Controller::GetSFXValue());
    Invoke("UpdateTexture", 0.25f, [this] {
        UpdateTexture();
        UpdateTatoo();
    });
}

void FamilyMember::SettleWithPlayer(ZrPlayer& player) {
    // Unlock sets settled_ as well, so a member that joined during play is not settled a second
    // time. Unlike Unlock, this path shows no notification, raises no event and leaves the speed
    // alone.
    if (settled_) return;
    settled_ = true;
    // The ground search starts 5 above the player's height. If it finds no terrain below that, the
    // member stays where the scene put it.
    PlaceAtBack(player.transform().position().y + 5.0f);
    const Vec3 own = transform().eulerAngles();
    transform().SetEulerAngles(Vec3{own.x, player.transform().eulerAngles().y, own.z});
    canHelp = true;
    BecomeIdle(false, false);
    // The stored death is read after BecomeIdle because BecomeIdle returns at once for a dead
    // member, and the body would then not be frozen. The FollowPlayer call at the end does nothing
    // for a dead one.
    isDead = Controller::IsFamilyMemberKilled(familyNumber);
    if (isDead) {
        state = State::kFamilyMemberDead;
        FireTrigger("Dead");
    }
    Invoke("HideMapIcon", 0.25f, [this] { HideMapIcon(); });
    auto& list = player.familyMembers;
    // The search keeps the member from being listed twice.
    if (std::find(list.begin(), list.end(), Ref<FamilyMember>(this)) == list.end()) list.emplace_back(this);
    FollowPlayer();
}

void FamilyMember::OnDestroy() {
    // Erasing by value also suits a member that never joined: nothing matches and the list is
    // unchanged.
    if (ZrPlayer* p = ThePlayer()) std::erase(p->familyMembers, Ref<FamilyMember>(this));
}

// ---- Joining and following ----

void FamilyMember::Unlock() {
    if (state != State::kFamilyMemberFree && state != State::kFamilyMemberIdle) return;
    // canHelp is set on joining, and the stored flag covers earlier scenes, so repeated touches of
    // the attack volume cannot join the same member twice.
    if (canHelp || Controller::IsFamilyFriend(familyNumber)) return;
    ZrPlayer* player = ThePlayer();
    if (!player) return;
    settled_ = true;
    canHelp = true;
    // The full speed is saved before the reduction so that StopWhileFollowing can restore it: 500
    // becomes 300 for the first steps and then 500 again.
    normalSpeed = speed;
    isStartingSpeedReduced = true;
    speed *= kJoinSpeedFactor;
    player->familyMembers.emplace_back(this);
    if (SessionPort* gc = SessionPort::Current())
        gc->ShowAchNotification(Strings::Get("session.FamilyMemberFound"), kFoundBlinks);
    FollowPlayer();
    Controller::MakeFamilyFriend(familyNumber);
    Invoke("StopWhileFollowing", 0.2f, [this] { StopWhileFollowing(); });
    if (AudioSource* s = speakSource.get()) s->Play();
    HideMapIcon();
    // Raised last, so listeners see a member that is already listed, following and stored as a
    // friend.
    onAnyJoined.Raise(*this);
}

void FamilyMember::FollowPlayer() {
    if (isDead || state == State::kFamilyMemberFollow) return;
    ZrPlayer* player = ThePlayer();
    // Without a player the state is left unchanged, so a later call can still start the following.
    if (!player) return;
    state = State::kFamilyMemberFollow;
    targetDirection = player->transform().position();
    if (!myRigidBody) myRigidBody = GetComponent<Rigidbody>();
    // The member is moved only when it is more than 20 away and its renderer is not visible, so
    // the jump is not seen. Starting 500 above the player also finds terrain that lies well above
    // the player's height.
    if (math::Distance(transform().position(), player->transform().position()) > kFarFromPlayer && IsUnseen())
        PlaceAtBack(player->transform().position().y + 500.0f);
    FireTrigger("Run");
    // This lifts the FreezeAll set by BecomeIdle. While the body is fully frozen, FixedUpdate
    // treats a follower as stopped and gives it no velocity.
    if (Rigidbody* rb = myRigidBody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void FamilyMember::BecomeIdle(bool isForced, bool /*isStart*/) {
    if (state == State::kFamilyMemberIdle || isDead) return;
    // An unforced call does not take a member out of the attacking state; the fight steps pass
    // true when they want to leave it.
    if (state != State::kFamilyMemberAttacking || isForced) state = State::kFamilyMemberIdle;
    FireTrigger("Idle");
    if (canFly) targetModelYPos = normalModelYPos;
    if (Rigidbody* rb = myRigidBody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    Invoke("BecomeIdleAfterDelay", 0.25f, [this] { FireTrigger("Idle"); });
}

// The state stays kFamilyMemberFollow while the member stands still; the frozen body is what marks
// the stop. StartAgainWhileFollowing therefore only has to loosen the constraints.
void FamilyMember::StopWhileFollowing() {
    FireTrigger("Idle");
    // OnTriggerStay calls this repeatedly while the contact lasts, so an already stopped member
    // leaves before the raycast and the repositioning.
    if (FullyFrozen()) return;
    Rigidbody* rb = myRigidBody.get();
    if (rb) {
        rb->SetVelocity(Vec3{0.0f});
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    if (ZrPlayer* p = ThePlayer()) {
        // A fully frozen body no longer falls, so the member is set on the ground here. The ray
        // starts 2 above its position, and the first hit that is not its own decides, whether or
        // not it is terrain or water.
        for (const RaycastHit& hit : Physics::RaycastAll(transform().position() + Vec3{0.0f, 2.0f, 0.0f}, -math::kUp,
                                                         Physics::kInfinity, p->terrainLayer)) {
            if (IsOwn(hit.collider, transform())) continue;
            GameObject* g = hit.gameObject();
            if (g && (g->CompareTag("Terrain") || g->CompareTag("Water"))) transform().SetPosition(hit.point);
            break;
        }
    }
    FireTrigger("Idle");
    if (canFly) targetModelYPos = normalModelYPos;
    // The first stop after joining ends the reduced speed; Unlock schedules one after 0.2 s for
    // this.
    if (isStartingSpeedReduced) {
        speed = normalSpeed;
        isStartingSpeedReduced = false;
    }
}

void FamilyMember::StartAgainWhileFollowing() {
    if (Rigidbody* rb = myRigidBody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    FireTrigger("Run");
    if (canFly) targetModelYPos = flyingModelYPos;
    if (FamilyMember* behind = dependendFamilyMember.get()) {
        // The link is cleared before the call goes down the queue. Each member wakes the one
        // waiting on it, and cleared links end the recursion even if the links formed a circle.
        dependendFamilyMember.reset();
        behind->StartAgainWhileFollowing();
    }
}

// Serves as the test for "stopped" in following and queueing. Without a body the answer is false.
bool FamilyMember::FullyFrozen() const {
    const Rigidbody* rb = myRigidBody.get();
    return rb && rb->constraints() == RigidbodyConstraints::FreezeAll;
}

// ---- Placement ----

bool FamilyMember::PutOnGroundBelow(const Vec3& point, float fromHeight, bool terrainOnly) {
    ZrPlayer* p = ThePlayer();
    // The terrain mask comes from the player, so without a player the search falls back to all
    // layers.
    const LayerMask mask = (terrainOnly && p) ? p->terrainLayer : Physics::kAllLayers;
    for (const RaycastHit& hit :
         Physics::RaycastAll(Vec3{point.x, fromHeight, point.z}, -math::kUp, Physics::kInfinity, mask)) {
        if (IsOwn(hit.collider, transform())) continue;
        // The player's colliders are skipped too, or a member placed close by could end up
        // standing on the player.
        if (p && IsOwn(hit.collider, p->transform())) continue;
        transform().SetPosition(hit.point);
        return true;
    }
    return false;
}

void FamilyMember::PlaceAtBack(float yPos) {
    ZrPlayer* p = ThePlayer();
    if (!p) return;
    const Transform& t = p->transform();
    // The offsets run along the player's own axes. Member 2 has 30 and -20, so with the player at
    // the origin, facing +z with +x on the right, the point is (-20, 0, 30).
    const Vec3 point =
        t.position() + t.forward() * BackForwardOffset(familyNumber) + t.right() * BackRightOffset(familyNumber);
    PutOnGroundBelow(point, yPos, true);
}

void FamilyMember::PlaceInFront(float zPosDiff, float yPos) {
    ZrPlayer* p = ThePlayer();
    if (!p) return;
    const Transform& t = p->transform();
    // With zPosDiff 2, member 1 goes 2 ahead and 1 to the left, and member 4 goes 2 ahead and 4 to
    // the right.
    const Vec3 point = t.position() + t.forward() * zPosDiff + t.right() * FrontRightOffset(familyNumber);
    PutOnGroundBelow(point, yPos, false);
}

void FamilyMember::PlaceInfrontOfPlayer() {
    if (!Controller::IsFamilyFriend(familyNumber)) return;
    ZrPlayer* p = ThePlayer();
    if (!p) return;
    PlaceInFront(2.0f, p->transform().position().y + 15.0f);
    // All friends are placed, but only a living member 1 goes on to give birth, and isGivingBirth
    // keeps a second call from adding another FamilyBirth.
    if (familyNumber != 1 || isGivingBirth || isDead) return;
    isGivingBirth = true;
    const Vec3 to = math::Flat(p->transform().position() - transform().position());
    // A zero vector has no direction to normalize, so a member standing exactly at the player's
    // ground position keeps its rotation.
    if (math::SqrMagnitude(to) > 1e-6f) transform().SetRotation(math::LookRotation(math::Normalized(to)));
    auto* birth = gameObject().AddComponent<FamilyBirth>();
    birth->Init(modelAnimator.get(), myRigidBody.get());
    // Disabling stops this component's updates and contact handling, so it does not move or
    // animate the body while FamilyBirth uses the same animator and rigidbody.
    SetEnabled(false);
}

// ---- Howling ----

void FamilyMember::Howl() {
    if (isGivingBirth) return;
    // While the flag is set, the follow volume neither stops nor restarts the member, so its Idle
    // and Run triggers do not cut into the howl.
    isHowling = true;
    FireTrigger("Howl");
}

void FamilyMember::StopHowling() {
    if (isGivingBirth) return;
    isHowling = false;
    FireTrigger("Idle");
}

// ---- Damage ----

bool FamilyMember::CanBeAttacked() const { return Controller::IsFamilyMemberUnlocked(familyNumber) && !isDead; }

void FamilyMember::ApplyDamage() { TakeBite(kCreatureBite); }

// Starting from health 25, bites of 10 leave 15, then 5, then -5, at which point Die runs and sets
// the health to 0. Zero or negative damage is ignored, so a bite cannot heal.
void FamilyMember::TakeBite(int damage) {
    if (isDead || damage <= 0) return;
    health -= damage;
    if (health <= 0) Die();
}

void FamilyMember::Die() {
    if (isDead) return;
    // Set before anything else, so that further bites, following and helping are refused from here
    // on.
    isDead = true;
    health = 0;
    StopHelping();
    state = State::kFamilyMemberDead;
    // Pending calls such as the delayed Idle, the delayed stop or the return from a fight would
    // otherwise still act on a dead member.
    CancelInvoke();
    if (Rigidbody* rb = myRigidBody.get()) {
        rb->SetVelocity(Vec3{0.0f});
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    FireTrigger("Dead");
    // A member queued behind this one waits for its restart, which a dead member will not give, so
    // it is released here.
    if (FamilyMember* behind = dependendFamilyMember.get()) {
        dependendFamilyMember.reset();
        behind->StartAgainWhileFollowing();
    }
    // Only a stored friend has its death recorded; a member that never joined leaves no mark for
    // later scenes.
    if (Controller::IsFamilyFriend(familyNumber)) Controller::KillFamilyMember(familyNumber);
    onAnyDied.Raise(*this);
}

// ---- Map marker ----

// The same marker a creature wears, in the family's colour.
void FamilyMember::CreateMiniMapItem() {
    if (mapItem || miniMapIcon.a <= 0.0f) return;
    auto* marker = gameObject().AddComponent<MiniMapMarker>();
    marker->graphic = miniMapGraphicPrefab;
    marker->color = miniMapIcon;
    mapItem = marker;
}

void FamilyMember::HideMapIcon() {
    if (MiniMapMarker* m = mapItem.get()) Object::Destroy(m);
    mapItem.reset();
    // Markers on child objects are removed as well, inactive ones included, not just the one
    // created by CreateMiniMapItem.
    for (MiniMapMarker* other : gameObject().GetComponentsInChildren<MiniMapMarker>(true)) Object::Destroy(other);
}

// ---- Per frame ----

bool FamilyMember::IsUnseen() const {
    const Renderer* r = childRenderer.get();
    // Without a known renderer the member counts as seen, so it is never moved across the map on a
    // guess.
    return r && !r->isVisible();
}

void FamilyMember::FireTrigger(const char* name) {
    // Models differ in the triggers they define; a missing trigger or animator is passed over
    // silently.
    if (Animator* a = modelAnimator.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}

void FamilyMember::AlignToSlope() {
    Collider* c = myCollider.get();
    ZrPlayer* p = ThePlayer();
    if (!c || !c->inWorld() || !p) return;
    const Bounds b = c->bounds();
    // The ray runs from the centre for twice the half height: a collider 2 tall is probed 2 down,
    // which reaches 1 below its underside.
    for (const RaycastHit& hit : Physics::RaycastAll(b.center, -math::kUp, b.extents.y * 2.0f, p->terrainLayer)) {
        if (IsOwn(hit.collider, transform())) continue;
        GameObject* g = hit.gameObject();
        if (g && (g->CompareTag("Terrain") || g->CompareTag("Water"))) {
            const Quat current = transform().rotation();
            // The smallest turn that brings the member's up axis onto the ground normal is put in
            // front of its rotation, so it leans with the slope and mostly keeps its heading.
            const Quat goal = math::FromToRotation(transform().up(), hit.normal) * current;
            // With a frame of 0.02 s the factor is 0.04, so each call closes 4 percent of the
            // remaining tilt.
            transform().SetRotation(math::Slerp(current, goal, Time::deltaTime() * 2.0f));
            return;
        }
        break;
    }
    // With no ground in reach, or something other than terrain or water first, the member is set
    // upright at once and keeps its yaw.
    const Vec3 angles = transform().eulerAngles();
    transform().SetEulerAngles(Vec3{0.0f, angles.y, 0.0f});
}

void FamilyMember::Update() {
    const float dt = Time::deltaTime();
    // The count starts at 1, so the first alignment comes on the fifth update and then on every
    // fifth one, which limits the raycasts.
    if (raycastCount % 5 == 0) AlignToSlope();
    ++raycastCount;
    if (!isGrounded) inAirTime += dt;
    if (GameObject* m = model.get(); m && canFly) {
        Vec3 p = m->transform().localPosition();
        // At 0.02 s per frame a fifth of the gap closes each time: rising from 0 to 1.5 goes to
        // 0.3 and then 0.54.
        p.y = math::Lerp(p.y, targetModelYPos, dt * 10.0f);
        m->transform().SetLocalPosition(p);
    }
    if (state == State::kFamilyMemberFollow && !isDead) {
        if (ZrPlayer* p = ThePlayer()) {
            // Faces the player across the ground; the slope alignment keeps the tilt.
            const Vec3 to = math::Flat(p->transform().position() - transform().position());
            // At zero distance the angle would collapse to 0, so the yaw is left alone.
            if (math::SqrMagnitude(to) > 1e-6f) {
                const Vec3 angles = transform().eulerAngles();
                const float yaw = std::atan2(to.x, to.z) * math::kRad2Deg;
                transform().SetEulerAngles(Vec3{angles.x, yaw, angles.z});
            }
        }
        if (Animator* a = modelAnimator.get(); a && a->currentStateName() != "Run") FireTrigger("Run");
    }
}

void FamilyMember::FixedUpdate() {
    if (isDead) return;
    const float fdt = Time::fixedDeltaTime();
    Rigidbody* rb = myRigidBody.get();
    switch (state) {
        case State::kFamilyMemberFollow:
            // A stopped follower is still in the follow state, so the frozen body has to be
            // checked to keep it from being driven.
            if (rb && !FullyFrozen()) {
                const Vec3 f = transform().forward();
                const Vec3 v = rb->velocity();
                // The vertical velocity is passed through so that gravity goes on working; only
                // the horizontal part follows the facing that Update sets.
                rb->SetVelocity(Vec3{f.x * speed * fdt, v.y, f.z * speed * fdt});
            }
            break;
        case State::kFamilyMemberRunning: StepRunningToHelp(fdt); break;
        case State::kFamilyMemberAttacking: StepAttacking(fdt); break;
        default: break;
    }
}

// ---- Contacts ----

// A disabled member (sitting for its welcome, giving birth) still hears its contacts;
// they wait until it is itself again.
void FamilyMember::OnTriggerEnter(Collider& other) {
    if (!enabled()) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("AttackCheckCollider")) {
        Unlock();
        return;
    }
    // Entering the follow volume is handled like staying in it, so the member stops at the first
    // contact.
    OnTriggerStay(other);
}

void FamilyMember::OnTriggerStay(Collider& other) {
    if (!enabled()) return;
    if (!other.gameObject().CompareTag("WorkerFollowCollider")) return;
    if (state == State::kFamilyMemberFollow && !isGivingBirth && !isHowling) StopWhileFollowing();
}

void FamilyMember::OnTriggerExit(Collider& other) {
    if (!enabled()) return;
    if (!other.gameObject().CompareTag("WorkerFollowCollider")) return;
    if (state == State::kFamilyMemberFollow && !isGivingBirth && !isHowling) {
        // Leaving the volume means the player has moved on. The queue timer restarts from zero, so
        // earlier waiting does not count towards the next stop.
        StartAgainWhileFollowing();
        collisionStayCount = 0.0f;
    }
}

void FamilyMember::OnCollisionEnter(const Collision& collision) {
    GameObject* o = collision.gameObject;
    if (o && (o->CompareTag("Terrain") || o->CompareTag("Water"))) {
        isGrounded = true;
        inAirTime = 0.0f;
    }
    // Touching the creature starts the attack even if the member has not yet come within reach of
    // its own point around it.
    if (state == State::kFamilyMemberRunning && o && targetTransform && collision.transform &&
        &collision.transform->gameObject() == targetTransform.get())
        StartAttacking();
}

void FamilyMember::OnCollisionStay(const Collision& collision) {
    GameObject* o = collision.gameObject;
    if (!o || !o->CompareTag("Family") || state != State::kFamilyMemberFollow) return;
    Rigidbody* rb = myRigidBody.get();
    // Exactly FreezeRotation means the member is on the move; one that has already stopped does
    // not queue again.
    if (!rb || rb->constraints() != RigidbodyConstraints::FreezeRotation) return;
    FamilyMember* other = o->GetComponentInParent<FamilyMember>();
    if (!other || other == this || !other->FullyFrozen()) return;
    if (math::Distance(transform().position(), other->transform().position()) >= kQueueDistance) {
        collisionStayCount = 0.0f;
        return;
    }
    // The wait has to exceed one second of contact closer than 5 to a stopped member, so brushing
    // past it does not stop this one. Contact at 5 or more resets the count.
    collisionStayCount += Time::deltaTime();
    if (collisionStayCount > kQueueSeconds) {
        StopWhileFollowing();
        collisionStayCount = 0.0f;
        // The link is kept on the member in front, because its restart or death is what sets this
        // one moving again.
        other->dependendFamilyMember = this;
    }
}

void FamilyMember::OnCollisionExit(const Collision& collision) {
    GameObject* o = collision.gameObject;
    if (o && (o->CompareTag("Terrain") || o->CompareTag("Water"))) isGrounded = false;
}

}  // namespace wk
