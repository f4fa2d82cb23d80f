// Enemy: the creature component. Every creature of the world — prey, predators, fliers,
// water creatures, bosses, clan members, arena waves — is one object built from a
// template that carries this component with a rigid body, a box collider, an animator
// on the child "Model", a floating health bar and optional parts (ragdoll, eat
// transform, idle patrol). It owns the creature's data and its life from the pool to the
// grave; Enemy_behaviour.cpp holds how it notices the player, chases, flees and bites.
//
// How other systems use it:
// - Spawning: `Resources::Instantiate("Creatures/Deer")` builds one creature of a roster
//   species (data/creatures/species.toml). Whoever places it calls `Reset()` once, then
//   positions and activates the object and calls `Init(nullptr)`, which drops it onto the
//   ground below (or, when there is no ground that suits it, kills and removes it: check
//   `state != kEnemyDead` afterwards). Skip ground placement with `isAmbushEnemy`.
//   `EnemyGenerator::AddEnemy(enemy)` lists a creature with the population so the
//   player's queries (provoked creatures) see it.
// - Damage: `ApplyDamage(damage, attackerId)`; the player's bites and spells pass -1,
//   family members their own id. Returns true when the creature is (or already was) dead.
// - Listening: `onDeath(Enemy*)` is raised once for a real kill (not for a silent death
//   by distance, the world's edge or a failed placement); `onRemoveFromScene(Enemy*)`
//   when the body is eaten or sinks away; `onProvoked(player, isForced)` when it starts a
//   chase or flight. Subscribe with Behaviour::Listen so the handler dies with you.
// - Roles: a component derived from EnemyExtension on the creature's object (a boss, a
//   clan member, an ambusher, a special effect) is told when the creature is placed,
//   provoked and killed; see EnemyExtension.h.
// - Commands: `Provoked(player, true)` forces a chase, `RunAway()` sends it home,
//   `Stop()` halts it for a family member's fight.
//
// The component never acts on the player itself: it raises its events and, in the
// offline game, EnemyOfflineController forwards them to EnemyActions, which acts. In the
// online mode no relay is attached, so creatures there ignore damage and provocation.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/content/EnemyTuning.h"
#include "game/core/Constants.h"

namespace wk {

class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class EnemyMate;
class FloatingBar;
class GameObject;
class MeshRenderer;
class MiniMapMarker;
class PhysicalIdleMovement;
class RagdollSwitcher;
class Rigidbody;
class Transform;
class ZrPlayer;

// The species' tuning (EnemyTuning) is a base: the template hands it over in one go.
class Enemy : public Behaviour, public EnemyTuning {
public:
    using EnemyType = Constants::EnemyType;
    using EnemyState = Constants::EnemyState;
    using ExtraType = Constants::ExtraType;

    // Animator parameter and state names the creature code uses.
    static constexpr float kMarkerSize = 10.0f;  // map marker, canvas units
    static constexpr float kBossMarkerSize = 16.0f;
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kRun = "Run";
    static constexpr const char* kSwim = "Swim";
    static constexpr const char* kAttack = "Attack";
    static constexpr const char* kDead = "Dead";
    static constexpr const char* kBossAfterYouText = "The Boss is After You!";
    static constexpr const char* kMateSavedText = "Mate Saved!";

    Enemy();
    ~Enemy() override;

    // ---- Events (the relay subscribes; others may listen) ----
    Event<ZrPlayer*, bool> onProvoked;  // player, isForced
    Event<> onAttack;
    Event<> onEndAttack;
    Event<> onBecomeSafe;
    Event<bool> onRemove;  // isEaten
    Event<> onRemovedForced;
    Event<Enemy*> onRemoveFromScene;
    Event<Enemy*> onDeath;
    // Damage request (damage, attacker id). A handler writes its answer — whether the
    // creature is dead — into the bool; the last handler's answer stands.
    Event<int, int, bool&> onApplyDamage;

    // ---- Template values ----
    Ref<GameObject> model;        // the visible model; the creature's own object when unset
    Ref<GameObject> lineCastEnd;  // a point ahead; its height is aligned at reset
    Ref<FloatingBar> energyBar;
    Ref<GameObject> dieEffect;
    bool isColliderTriggerEnemy = false;
    bool canColliderTriggerEnemyBeAttacked = false;
    bool isDeadAtStart = false;
    bool isAmbushEnemy = false;
    std::string deadEnemyLayerName = "EnemyDead";
    std::string originalEnemyLayerName = "Enemy";
    std::string graphicPrefab;                 // mini-map marker graphic (a template path; empty: a dot)
    Vec4 icon{0.9f, 0.2f, 0.2f, 1.0f};         // mini-map marker colour
    std::string miniMapIcon = "map_creature";  // marker sprite (bosses: "map_red", clan bosses: "map_black")
    std::shared_ptr<const AudioClip> attackClip;
    std::shared_ptr<const AudioClip> deathClip;
    Ref<RagdollSwitcher> ragdollSwitcher;
    bool isControllable = true;
    std::string speciesName;  // roster key, for reports ("Deer")

    // ---- Run-time state ----
    EnemyState state = EnemyState::kEnemyFree;
    int health = 0;
    bool isSafe = false;
    bool shouldStop = false;
    bool isOnWater = false;
    bool hasShownBossNotification = false;
    bool isEaten = false;
    Ref<Rigidbody> myRigidbody;
    Transform* myTransform = nullptr;
    Ref<Animator> myAnimator;
    Ref<GameObject> playerTransform;  // the player that provoked it (none while safe)
    Vec3 targetDir{0.0f, 0.0f, 1.0f};
    Vec3 targetForcedDir{-1.0f, -1.0f, -1.0f};
    float targetModelYPos = 0.0f;
    Ref<MeshRenderer> enemyRenderer;
    Ref<EnemyMate> playerMate;
    Ref<MiniMapMarker> mapItem;
    Ref<AudioSource> attackSource;
    Ref<AudioSource> deathSource;
    bool isMaxHealthAdjusted = false;
    bool isPlaced = false;  // the last Init found ground

    // ---- Properties ----
    bool IsSafe() const { return isSafe; }
    void SetIsSafe(bool safe) { isSafe = safe; }
    EnemyType Type() const { return type; }
    EnemyState State() const { return state; }
    void SetState(EnemyState s) { state = s; }
    bool IsVisible() const;
    bool IsHealthZero() const { return health < 1; }
    bool IsIdle() const { return state == EnemyState::kEnemyIdle; }
    bool IsFree() const { return state == EnemyState::kEnemyFree; }
    bool IsDead() const { return state == EnemyState::kEnemyDead || state == EnemyState::kEnemyEaten; }
    // Running, changing direction or attacking.
    bool IsProvoked() const;

    // ---- Life cycle ----
    void Reset();
    void Init(EnemyMate* mate);
    void Die(bool shouldPlaySound);
    // True when dead (before or because of this damage); false while alive, and when
    // nobody listens (the online mode).
    bool ApplyDamage(int playerDamage, int playerId);
    bool Remove(bool isEaten);
    void RemoveForcedAfterDelay();
    void UpdateStats();
    void EnableComponents(bool enable, bool isExternal);
    void CheckForRemoval();
    void CheckForBossKill();
    void CheckForEnemyClanBossKill();
    void CheckForBossDisabling();
    void CreateMiniMapItem();
    void HideMiniMapItem();
    void EnableRagdoll();
    void SetupAudioSources();
    Ref<AudioSource> GetAudioSource(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void SetupRenderers();
    void SetGameModeTypeScripts();
    void HandleAdjustVolume(float volume);
    void CheckForEatQuestCompletion() {}
    void CheckForKillQuestCompletion() {}
    // Called by the watched renderer's relay.
    void OnRendererVisible();
    void OnRendererInvisible();

    // ---- Behaviour (Enemy_behaviour.cpp) ----
    void Provoked(ZrPlayer* player, bool isForced);
    void CheckForNearbyPlayers(Collider& other);
    void DecreasePlayerHealth();
    void CheckForPlayerRotation();
    void StopLooking();
    void CalculateInitialDirection(Transform& targetTransform);
    void CalculateMoveDirection();
    bool isPlayerOnLeft() const;
    void DoPhysics(float fdt);
    void AdjustRotation(float dt);
    void FreezeAllConstraints();
    void SetFlyingModelPos(bool halfFlying);
    void SetGroundedModelPos(bool isDeath, bool isAttacking);
    void ShowBossNotification();
    void StopSpecialEffects();
    void SetupIdleMovement();
    void StopIdleMovement(bool canResume);
    void ContinueIdleMovement();
    void PlayIdleAnimation();
    void PlayIdleAnim() { PlayIdleAnimation(); }
    float PlayAttackAnim();
    float GetAttackAnimLength() const;
    void RunAway();
    void Stop();

    // ---- Helpers for the actions, the population and tests ----
    // The creature's target: the mate when set, else the provoking player's object.
    GameObject* TargetObject() const;
    ZrPlayer* Player() const;
    BoxCollider* boxCollider() const;
    void FireTrigger(const char* name);
    bool HasAnimatorParam(const char* name) const;
    bool AnimatorIn(const char* stateName) const;
    // Time the creature has been commanded to move without getting anywhere (the stuck
    // rule's clock); 0 while it moves or stands.
    float StuckSeconds() const { return stuckSeconds_; }

    // Contacts and triggers (Enemy_behaviour.cpp).
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class EnemyActions;
    friend class EnemyStuckRule;
    bool PlaceOnGround();
    Sequence DisableRendererAfter(float seconds);

    Vec3 stuckAnchor_{0.0f};
    float stuckWindow_ = 0.0f;
    float stuckSeconds_ = 0.0f;
    float groundCheckIn_ = 0.0f;  // seconds to the next look for ground above it
    float steerSide_ = 0.0f;      // +1 / -1 while steering round an obstacle
    float detourSeconds_ = 0.0f;
    int templateDamage_ = 0;  // the bite before Init raised it
    ScopedConnection deathCompleteConnection_;
};

}  // namespace wk
