// Enemy: the creature's life cycle — reset, placement on the ground, sleeping while
// unseen, damage, the kill reward, death, removal and the mini-map marker.
#include "game/creatures/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"
#include "game/core/Rewards.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/EnemyActions.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/creatures/EnemyExtension.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/creatures/EnemyMate.h"
#include "game/creatures/EnemyOfflineController.h"
#include "game/creatures/EnemyRenderer.h"
#include "game/player/Food.h"
#include "game/player/PlayerModel.h"
#include "game/player/RagdollSwitcher.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"
#include "game/core/MiniMapItemPlacer.h"
#include "game/core/MiniMapMarker.h"
#include "game/world/Water.h"

namespace wk {
namespace {

// Takes a creature from a blank state to a placed, idling one and on to a body that can be eaten.
// Reset restores health, state and cached components, and Init has to follow it, because it shows
// that health on the bar and uses the cached rigidbody before setting the creature on the ground.
// After that, renderer visibility drives EnableComponents, which puts calm creatures to sleep and
// wakes them. Die makes the body, while ApplyDamage and Remove only raise events and leave the
// work to their listeners. The state field ties these steps together.
constexpr Vec4 kBarGreen{0.2f, 0.85f, 0.25f, 1.0f};
constexpr Vec4 kBarYellow{0.95f, 0.85f, 0.15f, 1.0f};
constexpr Vec4 kBarRed{0.9f, 0.15f, 0.1f, 1.0f};
// Compared with a strict greater-than, so a creature at exactly this distance stays.
constexpr float kRemovalDistance = 300.0f;

bool Offline() { return Controller::gameModeType == GameModeType::kOffline; }

// Callers pass the object's current layer as fallback, so an unknown layer name changes nothing.
int LayerNamed(const std::string& name, int fallback) {
    const int layer = Layers::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Covers running, changing direction and attacking; a dead creature does not count as provoked.
bool Enemy::IsProvoked() const {
    return state == EnemyState::kEnemyRunning || state == EnemyState::kEnemyChangingDirection ||
           state == EnemyState::kEnemyAttacking;
}

// Reads as unseen until SetupRenderers has found a renderer, which it looks for only in offline
// mode.
bool Enemy::IsVisible() const {
    MeshRenderer* r = enemyRenderer.get();
    return r && r->isVisible();
}

// Looked up on each call and may be null, so callers check the result.
BoxCollider* Enemy::boxCollider() const { return GetComponent<BoxCollider>(); }

// A mate takes precedence over the player as the target.
GameObject* Enemy::TargetObject() const {
    if (EnemyMate* mate = playerMate.get()) return &mate->gameObject();
    return playerTransform.get();
}

ZrPlayer* Enemy::Player() const {
    GameObject* p = playerTransform.get();
    return p ? p->GetComponent<ZrPlayer>() : nullptr;
}

// Triggers the animator does not have are skipped, so species may have animators with fewer
// parameters.
void Enemy::FireTrigger(const char* name) {
    if (Animator* a = myAnimator.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}

bool Enemy::HasAnimatorParam(const char* name) const {
    Animator* a = myAnimator.get();
    return a && a->HasParameter(name);
}

bool Enemy::AnimatorIn(const char* stateName) const {
    Animator* a = myAnimator.get();
    return a && a->IsInState(stateName);
}

// ---- Start of a hand-placed creature ------------------------------------------------

void Enemy::Start() {
    // Only hand-placed creatures start themselves; for the rest, Reset and Init are left to
    // whoever spawns them.
    if (!isColliderTriggerEnemy) return;
    // Reset comes first: it sets health and caches the rigidbody, and Init uses both.
    Reset();
    Init(nullptr);
    if (EnemyGenerator* generator = EnemyGenerator::Current()) generator->AddEnemy(this);
    // Runs after placement, so the body lies on the ground. Die leaves out the death sound, the
    // energy refill and the kill count for such a body.
    if (isDeadAtStart) Die(true);
}

// ---- Reset ------------------------------------------------------------------------------

void Enemy::Reset() {
    if (!model) model = &gameObject();
    if (!myAnimator) myAnimator = model->GetComponent<Animator>();
    // Drops timers from an earlier life, such as the repeating removal check, which Init starts
    // again.
    CancelInvoke();

    if (Offline()) {
        SessionPort* gc = SessionPort::Current();
        // An existing target is kept; the session's player only fills an empty one.
        if (gc && gc->Player() && !playerTransform) playerTransform = &gc->Player()->gameObject();
    }

    gameObject().SetLayer(LayerNamed(originalEnemyLayerName, gameObject().layer()));
    playerMate.reset();
    state = EnemyState::kEnemyFree;
    PlayIdleAnimation();

    // The flag lets the multiplier act once. Without it a reused creature would grow: 80 at a
    // multiplier of 1.5 becomes 120, then 180 on the next Reset.
    if (!isMaxHealthAdjusted) {
        maxHealth = static_cast<int>(static_cast<float>(maxHealth) * Constants::maxHealthMult);
        isMaxHealthAdjusted = true;
    }
    // Must follow the adjustment above, or the creature would start below its full health.
    health = maxHealth;
    shouldStop = false;

    BoxCollider* box = boxCollider();
    if (box) box->SetIsTrigger(false);
    myTransform = &transform();
    myRigidbody = GetComponent<Rigidbody>();
    SetupAudioSources();
    SetupRenderers();
    if (Rigidbody* rb = myRigidbody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);

    // The look-ahead point sits at the body's probe height: above the middle for small
    // creatures (their rays clear the grass), below it for the rest.
    if (box && lineCastEnd) {
        // With a half height of 1, a small creature with multiplier 2 gets a point 1 above the
        // centre, and any other creature one 0.5 below it. Only the height changes; x and z stay.
        const Bounds b = box->bounds();
        const float yOff =
            isSmall ? b.extents.y * 0.5f * static_cast<float>(smallColliderMultiplier) : -b.extents.y * 0.5f;
        const Vec3 p = lineCastEnd->transform().position();
        lineCastEnd->transform().SetPosition({p.x, b.center.y + yOff, p.z});
    }

    // DisableRendererAfter may have hidden this renderer at an earlier death, so it is switched on
    // again.
    if (MeshRenderer* first = GetComponentInChildren<MeshRenderer>(true); first && !first->enabled())
        first->SetEnabled(true);
    // An eaten creature is taken out of the scene here, unless it was placed by hand.
    if (!isColliderTriggerEnemy && isEaten) gameObject().SetActive(false);
}

// ---- Init -------------------------------------------------------------------------------

void Enemy::Init(EnemyMate* mate) {
    SetGameModeTypeScripts();
    // Removes the "EatEnemy" tag that an earlier death may have left.
    gameObject().SetTag("Untagged");
    BoxCollider* box = boxCollider();
    if (box) box->SetIsTrigger(false);
    CreateMiniMapItem();
    if (!model) model = &gameObject();
    if (!myAnimator) myAnimator = model->GetComponent<Animator>();
    if (Animator* a = myAnimator.get()) a->SetEnabled(true);

    // Keeps the damage from before the increase. The added half is cut to a whole number: 15
    // becomes 22.
    templateDamage_ = damageValue;
    if (Constants::canAttack) damageValue += static_cast<int>(static_cast<float>(damageValue) * 0.5f);

    // The ragdoll is off while the creature lives; EnableRagdoll turns it on after death.
    if (RagdollSwitcher* ragdoll = ragdollSwitcher.get()) ragdoll->EnableRagdoll(false);
    SetupAudioSources();
    SetupRenderers();
    playerMate = mate;
    isSafe = true;
    state = EnemyState::kEnemyIdle;

    if (FloatingBar* bar = energyBar.get()) {
        bar->SetEnabled(true);
        bar->SetValue(static_cast<float>(health), static_cast<float>(maxHealth));
        bar->color = kBarGreen;
    }
    gameObject().SetLayer(LayerNamed(originalEnemyLayerName, gameObject().layer()));
    if (Rigidbody* rb = myRigidbody.get()) rb->SetDrag(0.0f);
    // SetupAudioSources sets a volume only on sources it creates, so existing ones are brought up
    // to date here.
    HandleAdjustVolume(Controller::GetSFXValue());
    if (canDrown && box) box->SetIsTrigger(false);

    isPlaced = false;
    stuckSeconds_ = 0.0f;
    stuckWindow_ = 0.0f;
    // Provisional: PlaceOnGround sets the anchor again once the creature has moved to the ground.
    stuckAnchor_ = transform().position();
    // An ambush creature stays exactly where it was put and is not tested for ground.
    if (!isAmbushEnemy) {
        // A failed placement has already run Die and Remove, so the timers and idle movement below
        // must not start.
        if (!PlaceOnGround()) return;
    } else {
        isPlaced = true;
    }

    SetGroundedModelPos(false, false);
    CheckForBossDisabling();

    if (Offline()) {
        // Creatures that can attack are checked every 2 seconds, the others every 5.
        const float every = canAttack ? 2.0f : 5.0f;
        InvokeRepeating("CheckForRemoval", every, every, [this] { CheckForRemoval(); });
        Invoke("RegisterForVolumeEvents", 0.2f, [] {});
    }
    // The creature starts asleep, with a kinematic body, until its renderer reports that it is
    // visible. The second argument leaves idle movement alone, which the next line sets up.
    EnableComponents(false, false);
    if (isPlaced || isColliderTriggerEnemy) SetupIdleMovement();
}

// A ray from 30 m above, straight down without a limit, onto what the population lets
// creatures stand on. Ground that does not suit the creature kills it quietly and takes
// it out as eaten; the placing code does not retry.
bool Enemy::PlaceOnGround() {
    // Starts from upright, so a tilt left from earlier does not add to the slope computed below.
    transform().SetRotation(math::kIdentity);
    EnemyGenerator* generator = EnemyGenerator::Current();
    // Without a generator the ray tests all layers.
    const LayerMask mask = generator ? generator->enemyPlacementLayer : Layers::kAll;
    const Vec3 origin = transform().position() + Vec3(0.0f, 30.0f, 0.0f);
    // The nearest hit that is not the creature itself (its own box may be in the mask).
    RaycastHit hit;
    bool found = false;
    for (const RaycastHit& h : Physics::RaycastAll(origin, Vec3(0.0f, -1.0f, 0.0f), Physics::kInfinity, mask)) {
        if (!h.collider || h.collider->attachedRigidbody() == myRigidbody.get() ||
            &h.collider->gameObject() == &gameObject())
            continue;
        // Keeps the smallest distance, so the order in which the hits are returned does not
        // matter.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    }
    bool counts = false;
    bool overTerrain = false;
    if (found) {
        GameObject* other = &hit.collider->gameObject();
        // Only the nearest hit is judged: if it is neither terrain nor water, placement fails even
        // with terrain beneath it. Water needs both the tag and a Water component.
        if (other && other->CompareTag("Terrain")) {
            counts = true;
            overTerrain = true;
        } else if (other && other->CompareTag("Water") && other->GetComponent<Water>()) {
            counts = true;
        }
    }
    if (!counts || (onWaterOnly && overTerrain)) {
        ++CreatureCensus::S().placementFailed;
        // Die comes before Remove so that listeners of onRemove already see a dead creature.
        Die(false);
        Remove(true);
        return false;
    }
    transform().SetPosition(hit.point + Vec3(0.0f, placementYPosAdd, 0.0f));
    const Quat current = transform().rotation();
    const Quat target = math::FromToRotation(transform().up(), hit.normal) * current;
    // Tilts only part of the way to the slope: with a frame of 0.02 seconds the factor is 0.2, a
    // fifth of the turn.
    transform().SetRotation(math::Slerp(current, target, Time::deltaTime() * 10.0f));
    // Hands the new position to physics at once, so that queries before the next step do not use
    // the old one.
    Physics::SyncTransforms();
    isPlaced = true;
    stuckAnchor_ = transform().position();
    ++CreatureCensus::S().placed;
    return true;
}

// ---- Sleeping while unseen ----------------------------------------------------------------

void Enemy::SetupRenderers() {
    // Runs once per creature, so a second call adds no further relay. The relay sits on the
    // renderer's own object and points back to this creature.
    if (!Offline() || enemyRenderer) return;
    MeshRenderer* first = GetComponentInChildren<MeshRenderer>(true);
    if (!first) return;
    enemyRenderer = first;
    auto* relay = first->gameObject().GetComponent<EnemyRenderer>();
    if (!relay) relay = first->gameObject().AddComponent<EnemyRenderer>();
    relay->parentEnemy = this;
}

void Enemy::OnRendererInvisible() {
    // Remove returns true for a dead creature, so a body out of view keeps its components as they
    // are.
    if (!Remove(false)) EnableComponents(false, true);
}

void Enemy::OnRendererVisible() { EnableComponents(true, true); }

// Switches box and rigidbody on or off with visibility, but only for creatures that are calm;
// attacking, fleeing or dead ones are left alone.
void Enemy::EnableComponents(bool enable, bool isExternal) {
    if (state == EnemyState::kEnemyRunning) {
        // A creature that is really running keeps going unseen. If the state says running but the
        // animator does not, it is set back to idle and treated as calm.
        if (AnimatorIn(kRun)) return;
        state = EnemyState::kEnemyIdle;
    } else if (state != EnemyState::kEnemyFree && state != EnemyState::kEnemyIdle &&
               state != EnemyState::kEnemeyChangingForcedDirection) {
        return;
    }
    if (!isColliderTriggerEnemy && !canColliderTriggerEnemyBeAttacked)
        if (BoxCollider* box = boxCollider()) box->SetEnabled(enable);
    if (Rigidbody* rb = myRigidbody.get()) {
        // A kinematic body does not fall, which matters because the box may be switched off at the
        // same time.
        rb->SetIsKinematic(!enable);
        if (!enable) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    if (FloatingBar* bar = energyBar.get(); bar && enable) bar->SetEnabled(true);
    // Only calls from the renderer relay touch idle movement; Init passes false because it sets
    // that movement up itself.
    if (state == EnemyState::kEnemyIdle && isExternal) {
        if (enable)
            ContinueIdleMovement();
        else
            StopIdleMovement(true);
    }
}

// ---- Relay and sounds ---------------------------------------------------------------------

void Enemy::SetGameModeTypeScripts() {
    auto* actions = GetComponent<EnemyActions>();
    // An existing component is reused, so a repeated Init does not stack relays.
    if (!actions) actions = gameObject().AddComponent<EnemyActions>();
    actions->enemy = this;
    if (Offline() && !GetComponent<EnemyOfflineController>()) {
        auto* relay = gameObject().AddComponent<EnemyOfflineController>();
        relay->enemy = this;
        relay->enemyActions = actions;
    }
}

Ref<AudioSource> Enemy::GetAudioSource(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    auto* s = gameObject().AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->SetPlayOnAwake(false);
    s->SetLoop(loop);
    s->SetVolume(volume);
    // Fully positional sound, so it fades with distance from the listener.
    s->SetSpatialBlend(1.0f);
    s->SetMinDistance(4.0f);
    s->SetMaxDistance(70.0f);
    return s;
}

void Enemy::SetupAudioSources() {
    const float volume = Controller::GetSFXValue();
    // The check for an existing source matters because both Reset and Init call this.
    if (attackClip && !attackSource) attackSource = GetAudioSource(attackClip, volume, false);
    if (deathClip && !deathSource) deathSource = GetAudioSource(deathClip, volume, false);
}

void Enemy::HandleAdjustVolume(float volume) {
    if (AudioSource* s = attackSource.get()) s->SetVolume(volume);
    if (AudioSource* s = deathSource.get()) s->SetVolume(volume);
}

// ---- Mini-map ---------------------------------------------------------------------------

void Enemy::CreateMiniMapItem() {
    if (mapItem) return;
    bool boss = false;
    // A creature can carry several extensions; one boss among them is enough for the larger
    // marker.
    for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>()) boss = boss || e->IsBoss();
    auto* placer = GetComponent<MiniMapItemPlacer>();
    if (!placer) placer = gameObject().AddComponent<MiniMapItemPlacer>();
    placer->miniMapGraphicPrefab = graphicPrefab.empty() ? MiniMapItemPlacer::kDotTemplate : graphicPrefab;
    placer->miniMapIcon = miniMapIcon;
    placer->miniMapColor = icon;
    placer->mapItemSize = boss ? kBossMarkerSize : kMarkerSize;
    placer->CreateMiniMapItem();
    mapItem = placer->mapItem;
}

void Enemy::HideMiniMapItem() {
    if (auto* placer = GetComponent<MiniMapItemPlacer>()) placer->DestroyMiniMapItem();
    if (MiniMapMarker* m = mapItem.get()) Object::Destroy(m);
    // CreateMiniMapItem returns early while mapItem is set, so clearing it lets a reused creature
    // get a new marker.
    mapItem.reset();
}

void Enemy::OnDisable() {
    if (isColliderTriggerEnemy) HideMiniMapItem();
}

// The callback captures this and must not outlive the creature.
void Enemy::OnDestroy() { deathCompleteConnection_.Disconnect(); }

// ---- Damage, reward and death -------------------------------------------------------------

bool Enemy::ApplyDamage(int playerDamage, int playerId) {
    // With no listener the hit has no effect and the creature counts as alive.
    if (onApplyDamage.Empty()) return false;
    bool dead = false;
    // No health is subtracted here; the listeners handle the damage and report a death through the
    // dead argument.
    onApplyDamage.Raise(playerDamage, playerId, dead);
    return dead;
}

void Enemy::UpdateStats() {
    // Die does not call this, so a quiet death, such as one by distance, pays no reward and does
    // not count as a kill.
    Rewards::Pay(rewardValue, static_cast<int>(type), static_cast<int>(extra));
    ++CreatureCensus::S().killed;
}

// The argument decides more than the sound: with false there is also no meal, no energy refill, no
// call to the extensions and no onDeath event.
void Enemy::Die(bool shouldPlaySound) {
    if (FloatingBar* bar = energyBar.get()) bar->SetEnabled(false);
    state = EnemyState::kEnemyDead;
    Rigidbody* rb = myRigidbody.get();
    if (rb && !rb->isKinematic()) {
        const Vec3 v = rb->velocity();
        // Stops sideways motion but keeps the fall. A kinematic body is left out, since its
        // velocity does not drive it.
        rb->SetVelocity({0.0f, v.y, 0.0f});
    }
    const bool drowning = canDrown && isOnWater;
    if (rb) {
        if (drowning) {
            // Height stays free so that the body can sink; the forced removal follows after 2
            // seconds. Other bodies are frozen completely.
            rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                               RigidbodyConstraints::FreezeRotation);
            Invoke("RemoveForcedAfterDelay", 2.0f, [this] { RemoveForcedAfterDelay(); });
        } else {
            rb->SetConstraints(RigidbodyConstraints::FreezeAll);
        }
    }
    gameObject().SetLayer(LayerNamed(deadEnemyLayerName, gameObject().layer()));
    gameObject().SetTag("Untagged");
    CancelInvoke("DecreasePlayerHealth");
    StopIdleMovement(false);

    if (shouldPlaySound) {
        if (!isDeadAtStart)
            if (AudioSource* s = deathSource.get()) s->Play();
        for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>()) e->OnEnemyKilled(*this);
        // A creature that already has Food from an earlier death does not get a second one.
        if (!GetComponent<Food>()) gameObject().AddComponent<Food>();
        CheckForBossKill();
        CheckForEnemyClanBossKill();
        if (!isDeadAtStart) {
            if (SessionPort* gc = SessionPort::Current()) gc->RefillEnergy();
            if (SessionPort* session = SessionPort::Current()) session->CountKill();  // for the game-over panel
        }
        if (playerMate)
            if (SessionPort* gc = SessionPort::Current()) gc->ShowMessage(kMateSavedText, 3.0f);
        // The trigger box lets others pass through the body, and the tag marks it as something to
        // eat.
        if (BoxCollider* box = boxCollider()) box->SetIsTrigger(true);
        gameObject().SetTag("EatEnemy");
        // A water creature floats up to be eaten.
        if (onWaterOnly && rb && GetComponent<EnemyEatTransform>() && !rb->isKinematic())
            rb->AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
        // Raised after tag, trigger and Food are in place, so listeners find a body that is ready
        // to be eaten.
        onDeath.Raise(this);
    }

    Animator* animator = myAnimator.get();
    // Creatures without a death parameter use dieEffect instead, if they have one.
    if (animator && animator->HasParameter(kDead)) {
        if (enableRagdoll && ragdollSwitcher) {
            PlayerModel* relay = model ? model->GetComponent<PlayerModel>() : nullptr;
            if (relay) {
                // When the model has a relay, the ragdoll waits for its death-complete event and
                // not for a timer.
                deathCompleteConnection_ = relay->onDeathComplete.Subscribe([this] { EnableRagdoll(); });
            } else {
                // A state of 2 seconds with a multiplier of 0.5 gives a delay of 1 second.
                const float delay = animator->currentStateLength() * ragdollEnableDelayMultiplier;
                Invoke("EnableRagdoll", delay, [this] { EnableRagdoll(); });
            }
        }
        FireTrigger(kDead);
        SetGroundedModelPos(true, false);
    } else if (GameObject* effect = dieEffect.get()) {
        if (BoxCollider* box = boxCollider()) box->SetIsTrigger(true);
        // Switching an active effect off and on again makes it start anew.
        if (effect->activeSelf()) effect->SetActive(false);
        effect->SetActive(true);
        // The model is hidden a quarter of a second later, once the effect has begun.
        StartSequence(DisableRendererAfter(0.25f));
    }

    if (drowning)
        if (BoxCollider* box = boxCollider()) box->SetIsTrigger(true);
    StopLooking();
    HideMiniMapItem();
    // The family call button goes when no provoked creature is left near the player.
    if (Controller::gameModeType == GameModeType::kOffline)
        if (SessionPort* gc = SessionPort::Current())
            if (ZrPlayer* p = gc->Player()) p->CheckForNearbyEnemies();
}

Sequence Enemy::DisableRendererAfter(float seconds) {
    co_await WaitSeconds{seconds};
    // The renderer is looked up after the wait, so no pointer is held across it.
    if (MeshRenderer* r = GetComponentInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

void Enemy::EnableRagdoll() {
    if (!ragdollSwitcher || !enableRagdoll) return;
    // The animator has to stop, or it would go on posing the parts that the ragdoll now moves.
    if (Animator* a = myAnimator.get()) a->SetEnabled(false);
    deathCompleteConnection_.Disconnect();
    if (Rigidbody* rb = myRigidbody.get()) Object::Destroy(rb);
    // Clears the cached reference as well, so later code that checks it skips the destroyed body.
    myRigidbody.reset();
    if (BoxCollider* box = boxCollider()) box->SetIsTrigger(true);
    ragdollSwitcher->EnableRagdoll(true);
}

// The result says whether the creature is dead, not whether a listener removed it.
bool Enemy::Remove(bool eaten) {
    onRemove.Raise(eaten);
    return state == EnemyState::kEnemyDead;
}

void Enemy::RemoveForcedAfterDelay() { onRemovedForced.Raise(); }

void Enemy::CheckForRemoval() {
    // A body is not killed again: that would take the meal off it (its tag and trigger)
    // and leave it lying for good, offered to no eater.
    if (playerMate || isColliderTriggerEnemy || IsDead()) return;
    // Without a player there is nothing to measure from, so the creature stays.
    GameObject* p = playerTransform.get();
    if (!p) return;
    if (math::Distance(p->transform().position(), transform().position()) > kRemovalDistance) Die(false);
}

// Boss and clan roles live in their own components; the kill clears their map marker.
void Enemy::CheckForBossKill() {
    // Ordinary extensions are passed over; Die hides the marker of every creature later on.
    for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>())
        if (e->IsBoss()) HideMiniMapItem();
}
void Enemy::CheckForEnemyClanBossKill() {}
// Tells each extension that the creature is placed; whether anything is disabled is up to the
// extension.
void Enemy::CheckForBossDisabling() {
    for (EnemyExtension* e : gameObject().GetComponents<EnemyExtension>()) e->OnEnemyPlaced(*this);
}

}  // namespace wk
