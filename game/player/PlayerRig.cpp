// PlayerRig: the player template's components, the player animator controller and the
// player's synthesized sounds.
#include "game/player/PlayerRig.h"

#include <string_view>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/creatures/PlayerSenses.h"
#include "game/player/OfflinePlayerController.h"
#include "game/player/PlayerActions.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/SpellVisuals.h"
#include "game/player/ZrPlayer.h"

namespace wk {

namespace N = PlayerAnimatorNames;

std::shared_ptr<AnimatorController> BuildPlayerAnimatorController() {
    auto c = std::make_shared<AnimatorController>("Player");
    c->AddFloat(N::kSpeedY).AddFloat(N::kSpeedX);
    c->AddBool(N::kIsInWater).AddBool(N::kIsInAir).AddBool(N::kIsDead);
    for (const char* t : {N::kInAir, N::kIdle, N::kJump, N::kAttack, N::kAttack2, N::kGotHit, N::kDead, N::kEat,
                          N::kBreathFire, N::kHowl, N::kJumpAndPlay})
        c->AddTrigger(t);

    // Locomotion.
    c->AddState(N::kStateIdle, 2.0f, true);
    c->AddState(N::kStateWalk, 1.0f, true);
    c->AddState(N::kStateRun, 0.6f, true);
    c->AddState(N::kStateSwim, 1.2f, true);
    c->AddState(N::kStateFly, 0.8f, true);
    // Actions, with their events where the motion ends.
    c->AddState(N::kStateJump, 0.8f, false).AddEvent(0.75f, N::kEventJumpComplete);
    c->AddState(N::kStateBite, 0.6f, false).AddEvent(0.3f, N::kEventThrow).AddEvent(0.55f, N::kEventAttackComplete);
    c->AddState(N::kStateBiteSide, 0.6f, false).AddEvent(0.3f, N::kEventThrow).AddEvent(0.55f, N::kEventAttackComplete);
    c->AddState(N::kStateHit, 0.5f, false);
    c->AddState(N::kStateEat, 1.5f, true).AddEvent(1.4f, N::kEventEatComplete);
    c->AddState(N::kStateHowl, 2.0f, false).AddEvent(1.9f, N::kEventHowlComplete);
    c->AddState(N::kStateFireBreath, 1.5f, false).AddEvent(1.2f, N::kEventFireBreathComplete);
    c->AddState(N::kStateDeath, 1.5f, false).AddEvent(1.4f, N::kEventDeathComplete);
    c->AddState(N::kStateJumpAndPlay, 1.0f, true);
    c->SetDefaultState(N::kStateIdle);

    // Triggered actions from anywhere while alive; bites may restart themselves.
    c->AddAnyStateTransition(N::kStateDeath).If(N::kDead).Duration(0.1f);
    const std::pair<const char*, const char*> actions[] = {
        {N::kAttack, N::kStateBite},
        {N::kAttack2, N::kStateBiteSide},
        {N::kJump, N::kStateJump},
        {N::kGotHit, N::kStateHit},
        {N::kEat, N::kStateEat},
        {N::kHowl, N::kStateHowl},
        {N::kBreathFire, N::kStateFireBreath},
        {N::kJumpAndPlay, N::kStateJumpAndPlay},
        {N::kInAir, N::kStateFly},
        {N::kIdle, N::kStateIdle},
    };
    for (const auto& [trigger, stateName] : actions) {
        auto& t = c->AddAnyStateTransition(stateName).If(trigger).IfNot(N::kIsDead).Duration(0.1f);
        if (std::string_view(trigger) == N::kAttack || std::string_view(trigger) == N::kAttack2) t.ToSelf();
    }
    // Actions that play once fall back to idle; locomotion takes over from there.
    for (const char* s :
         {N::kStateJump, N::kStateBite, N::kStateBiteSide, N::kStateHit, N::kStateHowl, N::kStateFireBreath})
        c->AddTransition(s, N::kStateIdle).ExitTime(1.0f).Duration(0.15f);

    // Gait from the forward speed (walking below 4, running from 4), swimming on water,
    // flying while in the air.
    for (const char* s : {N::kStateIdle, N::kStateWalk, N::kStateRun, N::kStateSwim})
        c->AddTransition(s, N::kStateFly).If(N::kIsInAir).Duration(0.2f);
    c->AddTransition(N::kStateFly, N::kStateIdle).IfNot(N::kIsInAir).Duration(0.2f);
    for (const char* s : {N::kStateIdle, N::kStateWalk, N::kStateRun})
        c->AddTransition(s, N::kStateSwim).If(N::kIsInWater).Greater(N::kSpeedY, 0.5f).Duration(0.2f);
    c->AddTransition(N::kStateSwim, N::kStateIdle).Less(N::kSpeedY, 0.5f).Duration(0.2f);
    c->AddTransition(N::kStateSwim, N::kStateIdle).IfNot(N::kIsInWater).Duration(0.2f);
    c->AddTransition(N::kStateIdle, N::kStateWalk)
        .IfNot(N::kIsInWater)
        .Greater(N::kSpeedY, 0.5f)
        .Less(N::kSpeedY, 4.0f)
        .Duration(0.2f);
    c->AddTransition(N::kStateIdle, N::kStateRun).IfNot(N::kIsInWater).Greater(N::kSpeedY, 3.99f).Duration(0.2f);
    c->AddTransition(N::kStateWalk, N::kStateRun).Greater(N::kSpeedY, 3.99f).Duration(0.2f);
    c->AddTransition(N::kStateRun, N::kStateWalk).Greater(N::kSpeedY, 0.5f).Less(N::kSpeedY, 4.0f).Duration(0.2f);
    c->AddTransition(N::kStateWalk, N::kStateIdle).Less(N::kSpeedY, 0.5f).Duration(0.2f);
    c->AddTransition(N::kStateRun, N::kStateIdle).Less(N::kSpeedY, 0.5f).Duration(0.2f);
    return c;
}

// Two states are enough: the camera loops in Rest, the trigger starts Shake, and Shake returns by
// itself once its 0.5 length has played. Nobody has to end a shake.
std::shared_ptr<AnimatorController> BuildCameraShakeAnimatorController() {
    auto c = std::make_shared<AnimatorController>("CameraShake");
    c->AddTrigger(N::kCameraShakeTrigger);
    c->AddState("Rest", 1.0f, true);
    c->AddState("Shake", 0.5f, false);
    c->SetDefaultState("Rest");
    c->AddAnyStateTransition("Shake").If(N::kCameraShakeTrigger);
    c->AddTransition("Shake", "Rest").ExitTime(1.0f);
    return c;
}

void RegisterPlayerSounds() {
    // Pairs each path with a recipe, not a finished patch, so a sound that is already present
    // costs no synthesis. The lambdas capture nothing, which is what lets them convert to plain
    // function pointers.
    const std::pair<const char*, SynthPatch (*)()> sounds[] = {
        {"Sounds/Player-Jump", [] { return Synth::Jump(); }},
        {"Sounds/Player-Attack", [] { return Synth::Snap(); }},
        {"Sounds/Player-Eat", [] { return Synth::Footstep(7); }},
        {"Sounds/Player-Run", [] { return Synth::Footstep(3); }},
        {"Sounds/Player-Start", [] { return Synth::Howl(300.0f); }},
        {"Sounds/Player-Fire", [] { return Synth::Roar(140.0f); }},
        {"Sounds/Player-Food-Pickup", [] { return Synth::Chime(660.0f); }},
        {"Sounds/Player-Food-Drop", [] { return Synth::Thud(); }},
    };
    // A clip already found under the path is kept. That makes repeated calls harmless, one for
    // each rig built, and lets a clip supplied earlier take the place of the synthesized one.
    for (const auto& [path, recipe] : sounds)
        if (!Resources::Load<AudioClip>(path)) Resources::Add<AudioClip>(path, Synth::Render(recipe()));
}

namespace {

// Adds one more source to the root and returns it, so the caller must store it: with several
// sources on the same object, the component type alone cannot tell them apart. The clip must
// already be registered under its path.
Ref<AudioSource> AddSource(GameObject* root, const char* clipPath, float volume, bool loop) {
    auto* s = root->AddComponent<AudioSource>();
    s->SetClip(Resources::Load<AudioClip>(clipPath));
    // Off, so the looping eating and running sounds do not start by themselves when the animal
    // appears.
    s->SetPlayOnAwake(false);
    s->SetVolume(volume);
    s->SetLoop(loop);
    // Fully positional, so volume and direction depend on where the listener is; the two distances
    // below bound the fall-off.
    s->SetSpatialBlend(1.0f);
    s->SetMinDistance(5.0f);
    s->SetMaxDistance(80.0f);
    return s;
}

}  // namespace

// Builds the whole animal from the spec and returns its root. Physics, senses, sounds and control
// sit on the root, the animated parts on the Model child, and the trigger volumes on children of
// their own, so that each can have its own tag and layer. ZrPlayer comes late because it is handed
// objects made before it.
GameObject* BuildPlayerRig(Engine& engine, const PlayerRigSpec& spec) {
    // Must run before the AddSource calls below, which load these clips by path.
    RegisterPlayerSounds();
    // Named so that it lives until the function returns; an unnamed temporary would end on this
    // very line.
    Engine::SpawnBatch batch(engine);

    GameObject* root = engine.CreateObject(spec.name);
    root->SetTag("Player");
    root->SetLayer(spec.layer);

    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(spec.mass);
    // Collisions can push the animal but not tip it over or spin it.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* capsule = root->AddComponent<CapsuleCollider>(spec.capsuleRadius, spec.capsuleHeight, spec.capsuleCenter);
    // The animal is driven by setting its velocity; a gripping capsule would brake it.
    capsule->SetMaterial(PhysicsMaterial{0.0f, 0.0f});

    // A radius of zero or less means the species has no separate head collider. Where there is
    // one, it is frictionless like the capsule, or the head would drag along walls.
    if (spec.headColliderRadius > 0.0f) {
        GameObject* head = engine.CreateObject("HeadCollider", &root->transform());
        head->SetLayer(spec.layer);
        head->transform().SetLocalPosition(spec.headColliderCenter);
        head->AddComponent<SphereCollider>(spec.headColliderRadius)->SetMaterial(PhysicsMaterial{0.0f, 0.0f});
    }

    GameObject* model = engine.CreateObject("Model", &root->transform());
    model->SetLayer(spec.layer);
    // Shifts only the visible model, and with it the mouth and drop points, while the colliders
    // stay relative to the root.
    model->transform().SetLocalPosition(Vec3{0.0f, spec.groundedModelYPos, 0.0f});
    auto* animator = model->AddComponent<Animator>();
    // A spec without a controller gets a freshly built default one.
    animator->SetController(spec.animatorController ? spec.animatorController : BuildPlayerAnimatorController());
    // Sits beside the Animator, on the object whose animation events it turns into C++ events.
    model->AddComponent<PlayerModel>();

    // The session turns the camera's listener off when it hands the camera to the animal;
    // from then on the animal hears the world.
    root->AddComponent<AudioListener>();

    // A bare marker without a collider, used below both as the target for effects and as the face.
    GameObject* head = engine.CreateObject("TargetHead", &root->transform());
    head->transform().SetLocalPosition(Vec3{0.0f, spec.headHeight, 0.6f});
    // The volume a chasing creature must touch to bite: a little beyond the body.
    GameObject* attackCheck = engine.CreateObject("AttackCheckCollider", &root->transform());
    attackCheck->SetTag("AttackCheckCollider");
    attackCheck->transform().SetLocalPosition(spec.capsuleCenter);
    attackCheck->SetLayer(spec.sensorLayer);
    // With a capsule radius of 0.5 and a reach of 0.3 the sphere has a radius of 0.8. As a trigger
    // it reports overlaps without pushing anything away.
    attackCheck->AddComponent<SphereCollider>(spec.capsuleRadius + spec.attackCheckReach)->SetIsTrigger(true);
    auto* senses = root->AddComponent<PlayerSenses>();
    senses->sensingRadius = spec.sensingRadius;
    senses->sensingLayer = spec.sensingLayer;
    // Followers stop inside this ring.
    GameObject* follow = engine.CreateObject("WorkerFollowCollider", &root->transform());
    follow->transform().SetLocalPosition(spec.capsuleCenter);
    follow->SetTag("WorkerFollowCollider");
    follow->SetLayer(spec.sensorLayer);
    follow->AddComponent<SphereCollider>(spec.followStopRadius)->SetIsTrigger(true);

    // Food rides at the mouth and is set down just in front of the paws, where the animal
    // still stands at it.
    GameObject* mouth = engine.CreateObject("FoodPickupLocation", &model->transform());
    // For a head height of 1 and a capsule radius of 0.4, food is carried 0.8 up and 1.3 ahead,
    // but set down 0.3 up and 0.65 ahead.
    mouth->transform().SetLocalPosition(Vec3{0.0f, spec.headHeight * 0.8f, spec.capsuleRadius + 0.9f});
    GameObject* drop = engine.CreateObject("FoodDropLocation", &model->transform());
    drop->transform().SetLocalPosition(Vec3{0.0f, 0.3f, spec.capsuleRadius + 0.25f});

    auto* player = root->AddComponent<ZrPlayer>();
    player->model = model;
    // Copies only the PlayerTuning part of the spec and overwrites all of the player's tuning, so
    // any change for a single player has to come after this line. The layers are assigned
    // separately below.
    static_cast<PlayerTuning&>(*player) = spec;  // the species' tuning, whole
    player->terrainLayer = spec.terrainLayer;
    player->enemyLayer = spec.enemyLayer;
    player->onlineEnemyLayer = spec.onlineEnemyLayer;
    player->obstacleLayer = spec.obstacleLayer;
    // The look-ahead for obstacles reaches the front of the head.
    player->motor.tuning.bodyReach =
        spec.headColliderRadius > 0.0f ? spec.headColliderCenter.z + spec.headColliderRadius : spec.capsuleRadius;
    player->homeTransform = root;
    player->effectHitTarget = head;
    player->faceTransform = head;
    player->foodPickupLocation = mouth;
    player->foodDropLocation = drop;

    player->jumpSource = AddSource(root, "Sounds/Player-Jump", 1.0f, false);
    player->attackSource = AddSource(root, "Sounds/Player-Attack", 1.0f, false);
    // Eating and running are the looping sources: once started they sound until stopped, while the
    // others end with their clip.
    player->eatingSource = AddSource(root, "Sounds/Player-Eat", 1.0f, true);
    player->runningSource = AddSource(root, "Sounds/Player-Run", spec.runningVolume, true);
    player->startingSource = AddSource(root, "Sounds/Player-Start", 1.0f, false);
    player->fireSource = AddSource(root, "Sounds/Player-Fire", 1.0f, false);
    player->foodPickupSource = AddSource(root, "Sounds/Player-Food-Pickup", 1.0f, false);
    player->foodDropSource = AddSource(root, "Sounds/Player-Food-Drop", 1.0f, false);

    auto* actions = root->AddComponent<PlayerActions>();
    actions->player = player;
    auto* bridge = root->AddComponent<OfflinePlayerController>();
    // The controller needs both the player and its actions, so it is wired after the two exist.
    bridge->player = player;
    bridge->playerActions = actions;
    SpellVisuals::AttachToPlayer(engine, *root, spec.headHeight);
    return root;
}

}  // namespace wk
