// PlayerRig: assembles a player template's game components on a root object from a
// species' tuning, so each skin's template (game/scenes) only adds its model parts. Also
// builds the animator controller every player model plays and registers the player's
// synthesized sounds under their "Sounds/..." paths.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Layers.h"
#include "game/content/PlayerTuning.h"

namespace wk {

class AnimatorController;
class Engine;
class GameObject;

struct PlayerRigSpec : PlayerTuning {
    std::string name = "Player";
    int layer = 0;  // the root's and model's layer (the world's "Player" layer)

    // The species' tuning (abilities, heights, reach, mass, balance) is the PlayerTuning
    // base; the rig hands it to ZrPlayer whole.
    LayerMask terrainLayer = Layers::kAll;
    LayerMask enemyLayer = 0;
    LayerMask onlineEnemyLayer = 0;
    // Creatures notice the animal within sensingRadius and bite it when they touch the
    // attack volume, attackCheckReach beyond the capsule.
    float sensingRadius = 28.0f;
    int sensingLayer = 0;
    float attackCheckReach = 1.5f;

    // Body (the mass is in the tuning).
    float capsuleRadius = 0.6f;
    float capsuleHeight = 2.0f;
    Vec3 capsuleCenter{0.0f, 1.0f, 0.0f};
    float headHeight = 1.8f;  // "TargetHead", the camera's look point in the opening
    // A sphere round the head (child "HeadCollider") so the head stops at trunks and walls
    // the upright capsule would let it pass into; radius 0 for none.
    float headColliderRadius = 0.0f;
    Vec3 headColliderCenter{0.0f, 1.4f, 1.0f};
    // Trunks, rocks, walls and cliffs the animal slides along.
    LayerMask obstacleLayer = Layers::kAll;

    // The layer of the player's trigger volumes: the attack volume (which also welcomes
    // family) and the ring inside which followers stop ("WorkerFollowCollider").
    int sensorLayer = 0;
    float followStopRadius = 9.0f;

    // The controller the model plays; BuildPlayerAnimatorController() when null.
    std::shared_ptr<const AnimatorController> animatorController;
};

// Root (ZrPlayer, PlayerActions, OfflinePlayerController, Rigidbody, CapsuleCollider,
// the player's audio sources) with children "Model" (Animator, PlayerModel, and the food
// points "FoodPickupLocation" and "FoodDropLocation"), "TargetHead",
// "AttackCheckCollider" and "WorkerFollowCollider". Call it inside a template builder; the
// caller adds the model's parts under "Model" and may add a RagdollSwitcher there.
GameObject* BuildPlayerRig(Engine& engine, const PlayerRigSpec& spec);

// Every parameter and state the player code uses, with the animation events at their
// clip times. One shared instance is enough for all players.
std::shared_ptr<AnimatorController> BuildPlayerAnimatorController();

// The camera's animator: "Rest", and "Shake" entered by "CameraShakeTrigger".
std::shared_ptr<AnimatorController> BuildCameraShakeAnimatorController();

// Registers "Sounds/Player-Jump", "Sounds/Player-Food-Pickup", "Sounds/Player-Food-Drop"
// and the bite, eating, fire, running and starting sounds, unless already there.
void RegisterPlayerSounds();

}  // namespace wk
