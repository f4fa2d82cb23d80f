// EnemyEatTransform: holding a body at the carrier's mouth.
#include "game/creatures/EnemyEatTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"

namespace wk {

// Remembers the reference point's local position so that each pick-up can measure from the same
// spot on the body.
void EnemyEatTransform::Awake() {
    if (GameObject* ref = pickUpRefPoint.get()) refPointOriginalPos = ref->transform().localPosition();
}

void EnemyEatTransform::SetPickUpPosition(Transform& parentTransform) {
    Transform& me = transform();
    me.SetParent(&parentTransform, true);
    GameObject* ref = pickUpRefPoint.get();
    if (!ref) {
        me.SetLocalPosition(Vec3(0.0f));
        return;
    }
    ref->transform().SetLocalPosition(refPointOriginalPos);
    me.SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    // Measured after the restore and the turn, since both move the point. With the mouth at x = 10
    // and the point 2 ahead of the body, the body goes to x = 8.
    const Vec3 d = ref->transform().position() - me.position();
    ref->transform().SetPosition(parentTransform.position());
    me.SetPosition(ref->transform().position() - d);
}

void EnemyEatTransform::SetCanBeEaten(bool b) {
    if (Controller::gameModeType == GameModeType::kOffline) canBeEaten = b;
}

}  // namespace wk
