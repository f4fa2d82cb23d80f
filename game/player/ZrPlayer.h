// ZrPlayer: the player animal's controller, on the root of the player template. It owns
// the movement state, the steering from the joystick, the physics step, the height of the
// visible model (grounded, swimming, flying, attacking), slope alignment, turning toward
// an attacker, damage intake and the reactions to what the animal touches (a table by tag,
// PlayerContacts, that other systems extend). Buttons call
// its entry points, which only raise events; OfflinePlayerController answers them through
// PlayerActions. One player exists per game; GameController holds it as `player`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/graphics/Material.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "game/core/Constants.h"
#include "game/player/MealKind.h"
#include "game/content/PlayerTuning.h"
#include "game/player/PlayerMotor.h"

namespace wk {

class Animator;
class AudioSource;
class Collider;
class Cub;
class Enemy;
class FamilyMember;
class MeshRenderer;
class Mushroom;
class PlayerModel;
class PlayerSpawnPoint;
class RagdollSwitcher;
class Rigidbody;
class Water;

class ZrPlayer : public Behaviour, public PlayerTuning {
public:
    using PlayerState = Constants::PlayerState;

    // ---- Events ----
    Event<int> onDeath;  // killer id
    Event<> onHighSpeedStart;
    Event<> onHighSpeedEnd;
    Event<> onJump;
    Event<> onAttack;
    Event<bool> onStartDrink;  // play the eating sound
    Event<> onEndDrink;
    Event<> onMagicInvincible;
    Event<> onMagicFireball;
    Event<> onMagicLightening;
    Event<> onMagicFrostBall;
    Event<> onMagicHealth;
    Event<> onMagicPoison;
    Event<> onMagicPlasma;
    Event<> onMagicSuper;
    Event<> onStartFeetBurn;
    Event<> onEndFeetBurn;
    Event<> onStartHighFly;
    Event<> onEndHighFly;
    Event<> onOnlineRespawn;
    // A meal was completed (the hunger bar refilled); the kind of what was eaten.
    Event<MealKind> onMealEaten;
    // The family was called; the answer (a Constants::HelpState).
    Event<int> onFamilyCall;

    // ---- Tuning (template values) ----
    // The species' abilities, model heights, reach and balance numbers are the PlayerTuning
    // base (canSwim, sphereRadius, minYPos, jumpImpulse...), set whole from the species.

    // ---- Template references ----
    Ref<GameObject> model;
    LayerMask terrainLayer = Layers::kAll;
    LayerMask enemyLayer = 0;
    LayerMask onlineEnemyLayer = 0;
    // What the animal slides along instead of running into (trunks, rocks, walls, cliffs).
    LayerMask obstacleLayer = Layers::kAll;
    // Keeps the body on the ground while it walks, runs or stands.
    PlayerMotor motor;
    std::string fireballPrefab;  // template paths of the spell projectiles
    std::string iceballPrefab;
    Ref<GameObject> throwHandTransform;
    Ref<GameObject> faceTransform;
    Ref<GameObject> foodPickupLocation;
    Ref<GameObject> foodDropLocation;
    Ref<GameObject> homeTransform;
    Ref<RagdollSwitcher> ragdollSwitcher;
    std::vector<Ref<MeshRenderer>> myRenderer;
    Ref<GameObject> effectHitTarget;
    int tatooMatIndex = 1;
    std::vector<Ref<PlayerSpawnPoint>> spawnPoints;  // set by GameController
    std::vector<Ref<FamilyMember>> familyMembers;    // filled by the family code
    Ref<Cub> cub;
    MaterialPtr invincibilityMat;
    MaterialPtr normalMat;                // the first body part's own material
    std::vector<MaterialPtr> normalMats;  // every body part's, while invincible
    bool isControllable = true;
    Ref<GameObject> breathFireObj;
    std::string plasmaEffectPrefab;
    std::string poisonEffectPrefab;
    std::string superEffectPrefab;  // the super strike's own projectile
    Ref<GameObject> superEffectTransform;
    Ref<AudioSource> jumpSource;
    Ref<AudioSource> eatingSource;
    Ref<AudioSource> foodPickupSource;
    Ref<AudioSource> foodDropSource;
    Ref<AudioSource> fireSource;
    Ref<AudioSource> runningSource;
    Ref<AudioSource> startingSource;
    Ref<AudioSource> attackSource;
    bool canLimitEnemyArea = false;

    // ---- Run-time state ----
    PlayerState state = PlayerState::kPlayerIdle;
    Vec2 movingVec{0.0f};  // x = turn input, y = forward speed
    // The stick's last report, kept even while steering is locked (the opening flight), so
    // a stick already held when control is handed over steers at once: the stick reports
    // only its changes.
    Vec2 heldMoveInput{0.0f};
    // The last move came from keys or a pad (their turn ramps up), not a finger on the stick.
    bool steeredByKeys = false;
    Vec3 startingPos{0.0f};
    Vec3 startingAngles{0.0f};
    bool isCameraRotationComplete = false;
    bool isOnWater = false;
    bool isHighFlying = false;
    bool isInAir = false;
    bool isInvincible = false;
    bool isDoubleRun = false;
    bool isDrinking = false;
    bool isHowling = false;
    bool isStoppedByRoof = false;
    bool isPickingUpFood = false;
    bool isSecondAttack = false;
    bool isCub = false;
    float targetModelYPos = 0.0f;
    float myScale = 1.0f;
    float highFlyingYPos = 0.0f;
    float highFlyingRoofPosY = -1.0f;
    int damageValue = 0;
    // The creature the animal turns toward (an Enemy; any behaviour with a position works).
    Ref<Behaviour> rotationTargetEnemy;
    Ref<Water> water;
    // The current meal candidate: at most one of each.
    Ref<Enemy> eatingEnemy;
    Ref<Mushroom> eatingMushroom;
    Ref<GameObject> eatingObject;  // carries a Food
    std::shared_ptr<const AudioClip> foodPickupClip;
    std::shared_ptr<const AudioClip> foodDropClip;

    // ---- Read-only properties ----
    PlayerState State() const { return state; }
    float Speed() const;
    // The forward speed the body is driven at: the stick's, doubled while a double run has stamina.
    float ForwardSpeed() const { return sprinting_ ? movingVec.y * 2.0f : movingVec.y; }
    bool IsSprinting() const { return sprinting_; }
    int DamageValue() const { return damageValue; }
    bool CanBeFollowed() const { return false; }
    bool IsCub() const { return isCub; }
    bool IsCameraRotationComplete() const { return isCameraRotationComplete; }
    float GetXJoystickValue() const { return movingVec.x; }

    // ---- Movement and state ----
    void Move(Vec2 input);
    void Walk();
    void Run(bool isForced);
    void SetState(PlayerState newState, bool isForcing);
    void BecomeIdle(bool isForcing);
    void GoToIdle(float delay, bool isForcing);
    void GoToIdleForced(float delay);
    void SetGroundedPos(bool isForcedGround);
    void SetFlyingPos();
    void SetAttackingPos();
    void StartDoubleRun();
    void EndDoubleRun();
    void StartHighFly();
    void EndHighFly();
    // True when the enemy became the look target; an existing target is never replaced.
    bool MakeLookAt(Behaviour* enemy);
    void StopLookAt(Behaviour* enemy);
    void CameraRotationComplete();
    void MovePlayerToHomePosition();
    void UpdateDamageValue();
    void UpdateMaterial(int index);
    void UpdateTatoo(int index);
    // The player's own sound levels (the running sound keeps runningVolume unless muted).
    // The effect volume setting is applied on top by the sound mix's effects channel
    // (SoundSettings), so this is not the place for it.
    void HandleAdjustVolume(float volume);
    void PlayJumpSound();

    // ---- Action entry points (they raise the matching event) ----
    void Jump();
    void Attack();
    void Die(int killingId);
    void StartDrink(bool playEatSound);
    void EndDrink();
    void ApplyInvincibility();
    void ThrowFireball();
    void ApplyThunderbolt();
    void ThrowIceBall();
    void ApplyHealth();
    void ApplyPoison();
    void ApplyPlasma();
    void ApplySuper();
    void OnlineRespawn();

    // ---- Eating and carrying (ZrPlayerEating.cpp) ----
    bool PrepareEatEnemy(Enemy* enemy);
    void PrepareToEat(Mushroom* mushroom);
    void EatComplete(bool isComplete, Enemy* enemy, Mushroom* mushroom);
    void OnRemoveEatingEnemyFromScene(Enemy* enemy);
    void OnFoodEaten();
    void PickedUpFood();
    void DroppedFood();
    void PlayEatSource();
    void StopEatSource();
    // Holds the candidate creature while the eat button is held or it is carried, so no
    // other eater takes it meanwhile.
    void SetEatingEnemyBeEaten(bool canBeEaten);
    // Meal triggers ("EatEnemy", "Mushroom") entered, stayed in and left.
    void OnMealTriggerEnter(GameObject& other);
    void OnMealTriggerStay(GameObject& other);
    void OnMealTriggerExit(GameObject& other);

    // ---- Spell effects on the animal itself (ZrPlayerMagic.cpp) ----
    // Invincible for `seconds`: the body wears invincibilityMat and shimmers; the named
    // call "TurnOffInvincibility" ends it.
    void MakeInvincible(float seconds);
    void TurnOffInvincibility();

    // ---- Howling ----
    void Howl(bool isCallingFamily);
    void StopHowl();
    void StopHowling(bool goToIdle);
    void JumpAndPlay();
    void StopJumpAndPlay();

    // ---- Family (ZrPlayerFamily.cpp) ----
    void MakeFamilyMembersHowl();
    void StopFamilyMembersHowl();
    // A Constants::HelpState: 1 nothing to do, 2 help is coming, 0 nobody could help.
    int CallFamilyMembers();
    int AnswerFamilyCall();  // the call itself, without the news
    void CheckForNearbyEnemies();
    void CheckForEnablingCallButton();

    // ---- Damage and death ----
    // True when the damage emptied the health bar.
    bool ApplyDamage(int damage, bool isMultiplayerAttack, bool showTakeDamage);
    void TakeDamage();
    bool CanTakeDamage() const { return state != PlayerState::kPlayerDead; }
    void EnableRagdoll();
    void SendBackFamilyMembers();
    void StopFireBreath();
    void PlayFireSource();

    // Animation-end handlers. The actions subscribe them once to the model's events;
    // each drops its subscription before it acts.
    void AttackComplete();
    void JumpComplete();
    void WaitForAttackComplete();
    // A cast (a ball, the lightning) ends with its throw; should another animation take over
    // before the throw, the animal still leaves the attacking state.
    void WaitForCastComplete();
    void WaitForJumpComplete();
    // A howl or a playtime takes over the model's animation: a bite or a jump it cuts
    // short never reports its end, so it ends here instead of locking the animal in it.
    void EndActionCutShort();

    // ---- For the actions and tests ----
    Animator* animator() const;
    PlayerModel* playerModel() const;
    Rigidbody* rigidbody() const;
    Collider* collider() const;
    // Centre of the collider's bounds (the root's position without a collider).
    Vec3 ColliderCenter() const;
    // Ray straight down from the collider's centre, twice its half height, against
    // terrainLayer, ignoring the player's own colliders. Fills the hit object.
    bool GroundBelow(GameObject** hitObject, Vec3* hitNormal = nullptr) const;
    // Creatures' colliders within `radius` of the collider centre on `mask`.
    std::vector<Collider*> CollidersAround(float radius, LayerMask mask) const;
    // Triggers and bools on the animator, skipped while there is none.
    void FireTrigger(const char* name);
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorFloat(const char* name, float value);
    // Named sequence "GoToIdleForced": cancelled by a hit or a fire breath.
    void CancelGoToIdleForced();
    bool IsGoToIdleForcedPending() const;

    // Back on the ground or on water: ends a jump or a glide.
    void Land();

    // Contacts dispatch by the other object's tag through PlayerContacts.
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ChooseStartingPosition();
    void InitialItems();
    void Look();
    void RotateOnSlope();
    void ApplyGuardedState(PlayerState newState, bool isForcing);
    Sequence GoToIdleSequence(float delay, bool isForcing);
    Sequence GoToIdleForcedSequence(float delay);

    Ref<Animator> animator_;
    Ref<Rigidbody> rigidbody_;
    Ref<Collider> collider_;
    ScopedConnection attackCompleteConnection_;
    ScopedConnection jumpCompleteConnection_;
    float jumpCutSeconds_ = 0.0f;  // jumping while the animator plays something else
    float keyTurnSeconds_ = 0.0f;  // how long the turn key has been held the same way
    float keyTurnSign_ = 0.0f;
    bool sprinting_ = false;  // double run with stamina left, decided each frame
    void Turn(float dt);
    void Sprint(float dt);
    ScopedConnection howlCompleteConnection_;
    ScopedConnection eatingEnemyRemovedConnection_;
    ScopedConnection eatingObjectEatenConnection_;
    SequenceId goToIdleForced_ = 0;
};

}  // namespace wk
