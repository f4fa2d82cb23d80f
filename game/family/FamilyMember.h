// FamilyMember: one of the player's family — an animal of the player's own kind that
// waits in the world with a map marker until the player touches it with its attack
// volume, then joins (stored as a family friend), follows the player, stops when it is
// close and queues behind members that stopped. Called against a creature it runs to its
// own point around it, halts it and bites it until it dies, giving up after 30 s; it
// howls with the player, and a predator it fights bites back until the member dies.
//
// Lives as long as its scene object. The joined members are listed on the player
// (ZrPlayer::familyMembers) in the order they joined; the stored friend and death flags
// carry the family across scenes.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/Constants.h"
#include "game/creatures/EnemyMate.h"

namespace wk {

class Animator;
class AudioSource;
class Collider;
class Enemy;
class GameObject;
class MiniMapMarker;
class Renderer;
class Rigidbody;
class ZrPlayer;

class FamilyMember : public EnemyMate {
public:
    using State = Constants::FamilyMemberState;

    static constexpr int kFoundBlinks = 20;
    static constexpr float kGiveUpSeconds = 30.0f;
    static constexpr float kFarFromPlayer = 20.0f;
    static constexpr float kAttackReach = 5.0f;
    static constexpr float kQueueDistance = 5.0f;
    static constexpr float kQueueSeconds = 1.0f;
    static constexpr float kJoinSpeedFactor = 0.6f;
    static constexpr float kBiteFactor = 0.05f;  // of the player's bite, per physics step
    static constexpr int kCreatureBite = 10;     // a bite whose strength the biter did not say

    // Process-wide news of every member, for whoever keeps the family's tallies.
    static inline Event<FamilyMember&> onAnyJoined;
    static inline Event<FamilyMember&> onAnyKill;
    static inline Event<FamilyMember&> onAnyDied;

    // Placers that only know the object (the boss ladder's clan) set the number with the
    // "SetFamilyNumber" message (an int); it is taken before Start.
    FamilyMember();

    // ---- Template values ----
    Ref<GameObject> model;  // carries the animator
    int familyNumber = 1;   // 1 the mate ... 4 the cub; index into the placement tables
    float speed = 0.0f;     // velocity per physics step = forward x speed x step time; 0: the tuning's
    float normalModelYPos = 0.0f;
    float flyingModelYPos = 1.5f;
    float ignoreDirectionDelay = 0.0f;
    bool isHelpful = true;
    bool canFly = true;                // the model's height follows targetModelYPos
    int maxHealth = 0;                 // 0: the tuning's
    std::string miniMapGraphicPrefab;  // marker sprite; empty: a dot
    Vec4 miniMapIcon{0.0f};            // marker colour; no marker while it is clear
    Ref<AudioSource> speakSource;

    // ---- Run-time state ----
    State state = State::kFamilyMemberFree;
    Ref<Rigidbody> myRigidBody;
    Ref<Collider> myCollider;
    Ref<Animator> modelAnimator;
    Ref<Renderer> childRenderer;
    Ref<GameObject> targetTransform;  // the creature to fight
    Vec3 targetDirection{0.0f};
    float posChangeVal = 0.0f;
    bool canHelp = false;
    bool isHelping = false;
    bool canReturnBack = false;
    bool isDead = false;
    bool isGivingBirth = false;
    bool isHowling = false;
    bool isGrounded = true;
    bool isStartingSpeedReduced = false;
    float normalSpeed = 0.0f;
    float inAirTime = 0.0f;
    float targetModelYPos = 0.0f;
    float collisionStayCount = 0.0f;
    int raycastCount = 1;
    Ref<FamilyMember> dependendFamilyMember;
    Ref<MiniMapMarker> mapItem;
    int health = 0;

    bool CanHelp() const { return canHelp; }
    bool IsHelping() const { return isHelping; }

    void Unlock();
    void FollowPlayer();
    void BecomeIdle(bool isForced, bool isStart);
    bool Help(float pChangeVal, Vec3 direction, GameObject* myTarget);
    void StartAttacking();
    void ReturnBack();
    void StopWhileFollowing();
    void StartAgainWhileFollowing();
    void PlaceAtBack(float yPos);
    void SetHelpingPosition();
    void PlaceInFront(float zPosDiff, float yPos);
    void PlaceInfrontOfPlayer();
    void Howl();
    void StopHowling();
    void StopBirth() { isGivingBirth = false; }
    bool CanBeAttacked() const override;
    // A creature's bite (its own strength unknown: one member's share of a bite).
    void ApplyDamage() override;
    // A bite of `damage`. At 0 health the member dies and is stored as killed.
    void TakeBite(int damage);
    void Die();
    void CreateMiniMapItem();
    void HideMapIcon();
    void UpdateTexture() {}
    void UpdateTatoo() {}

    // Placement tables, by familyNumber (0 outside the tables).
    static float BackForwardOffset(int familyNumber);
    static float BackRightOffset(int familyNumber);
    static float HelpSidewaysFactor(int familyNumber);
    static float FrontRightOffset(int familyNumber);

    void FireTrigger(const char* name);
    bool FullyFrozen() const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SettleWithPlayer(ZrPlayer& player);
    void AlignToSlope();
    void StepRunningToHelp(float fdt);
    void StepAttacking(float fdt);
    bool IsUnseen() const;
    bool PutOnGroundBelow(const Vec3& point, float fromHeight, bool terrainOnly);
    void StopHelping();
    Enemy* TargetEnemy() const;

    ScopedConnection initPlayerConnection_;
    bool settled_ = false;
    float biteBackClock_ = 0.0f;
};

}  // namespace wk
