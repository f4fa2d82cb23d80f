// Propeller: flies along the caster's heading.
#include "game/player/Propeller.h"

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wk {

void Propeller::Init(Transform* player) {
    transform().SetLocalScale(Vec3{1.0f});
    playerTransform = player ? &player->gameObject() : nullptr;
    engine().Destroy(&gameObject(), kLifetime);
}

void Propeller::Update() {
    GameObject* caster = playerTransform.get();
    if (!caster) return;
    // The caster's forward, taken into this object's own frame, as a local translation.
    const Vec3 forward = caster->transform().forward();
    const Vec3 local = glm::inverse(transform().rotation()) * forward;
    transform().Translate(local * kSpeed * Time::deltaTime(), Space::Self);
}

}  // namespace wk
