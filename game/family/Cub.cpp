// Cub: sitting behind the player and its looks.
#include "game/family/Cub.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

namespace {

ZrPlayer* ThePlayer() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Player() : nullptr;
}

}  // namespace

void Cub::Init() {
    if (Animator* a = GetComponentInChildren<Animator>(true); a && a->HasParameter("Sit")) a->SetTrigger("Sit");
    ZrPlayer* p = ThePlayer();
    if (p) PlaceAtBack(0.0f, p->transform().position().y + 5.0f);
    transform().SetLocalEulerAngles(Vec3{0.0f, 180.0f, 0.0f});
    if (p) p->cub = this;
    Invoke("UpdateLooks", 0.25f, [this] {
        UpdateTexture();
        UpdateTatoo();
    });
}

void Cub::PlaceAtBack(float zPosDiff, float yPos) {
    ZrPlayer* p = ThePlayer();
    if (!p) return;
    const Transform& t = p->transform();
    const Vec3 point = t.position() + t.forward() * zPosDiff + t.right() * -1.0f;
    for (const RaycastHit& hit :
         Physics::RaycastAll(Vec3{point.x, yPos, point.z}, -math::kUp, Physics::kInfinity, Physics::kAllLayers)) {
        const Transform& hitT = hit.collider->transform();
        if (&hitT == &transform() || hitT.IsChildOf(transform()) || &hitT == &t || hitT.IsChildOf(t)) continue;
        transform().SetPosition(hit.point);
        break;
    }
}

// The looks belong to the character editor; without one in the scene the cub keeps the
// coat it was built with.
void Cub::UpdateTexture() {}
void Cub::UpdateTatoo() {}

}  // namespace wk
