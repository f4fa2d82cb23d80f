// Food: carrying and dropping an edible object.
#include "game/player/Food.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

void Food::Awake() {
    if (!myBoxCollider) myBoxCollider = GetComponent<BoxCollider>();
    if (!mySphereCollider) mySphereCollider = GetComponent<SphereCollider>();
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
}

void Food::Pick() {
    if (BoxCollider* b = myBoxCollider.get()) b->SetEnabled(false);
    if (SphereCollider* s = mySphereCollider.get()) s->SetEnabled(false);
    if (Rigidbody* rb = myRigidbody.get()) rb->SetIsKinematic(true);
}

void Food::Drop() {
    if (BoxCollider* b = myBoxCollider.get()) b->SetEnabled(true);
    if (SphereCollider* s = mySphereCollider.get()) s->SetEnabled(true);
    if (Rigidbody* rb = myRigidbody.get()) rb->SetIsKinematic(false);
    // Straight down onto whatever is below; the food's own colliders (just back in the
    // world) are passed through, or it would settle on its own top.
    const Vec3 from = transform().position() + Vec3(0.0f, 10.0f, 0.0f);
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, Vec3(0.0f, -1.0f, 0.0f), Physics::kInfinity, Physics::kAllLayers)) {
        const Transform& t = hit.collider->transform();
        if (&t == &transform() || t.IsChildOf(transform())) continue;
        transform().SetPosition(hit.point);
        break;
    }
}

void Food::EatFood() {
    if (auto* marker = GetComponent<MiniMapMarker>()) Object::Destroy(marker);
}

void Food::OnDestroy() { onFoodEaten.Raise(); }

}  // namespace wk
