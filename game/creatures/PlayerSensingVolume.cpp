// PlayerSensingVolume: following the player.
#include "game/creatures/PlayerSensingVolume.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/ZrPlayer.h"

namespace wk {

// Builds the object that carries the player's noticeable range and moves it to the player's
// position in both the physics step and the late frame step. Create wires up the body, the trigger
// and the target; Follow then reads that target, so a volume whose player is gone stays where it
// was.
PlayerSensingVolume* PlayerSensingVolume::Create(Engine& engine, ZrPlayer& player, float radius, int layer) {
    GameObject* go = engine.CreateObject("EnemyGeneratorTrigger");
    go->SetTag(kTag);
    go->SetLayer(layer);
    go->transform().SetPosition(player.transform().position());
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = go->AddComponent<SphereCollider>(radius);
    sphere->SetIsTrigger(true);
    auto* volume = go->AddComponent<PlayerSensingVolume>();
    volume->target = &player;
    return volume;
}

void PlayerSensingVolume::Follow() {
    ZrPlayer* p = target.get();
    if (!p) return;
    const Vec3 at = p->transform().position();
    // A body already in the physics world is moved through physics; before that the transform is
    // set directly.
    if (Rigidbody* rb = GetComponent<Rigidbody>(); rb && rb->inWorld())
        rb->MovePosition(at);
    else
        transform().SetPosition(at);
}

void PlayerSensingVolume::FixedUpdate() { Follow(); }
void PlayerSensingVolume::LateUpdate() { Follow(); }

}  // namespace wk
