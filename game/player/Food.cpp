// Food: pick, drop and the eaten notice.
#include "game/player/Food.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace wk {

void Food::Awake() {
    if (!myBoxCollider) myBoxCollider = GetComponent<BoxCollider>();
    if (!mySphereCollider) mySphereCollider = GetComponent<SphereCollider>();
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
}

void Food::OnDestroy() { onFoodEaten.Raise(); }

void Food::Pick() {
    if (BoxCollider* box = myBoxCollider.get()) box->SetEnabled(false);
    if (SphereCollider* sphere = mySphereCollider.get()) sphere->SetEnabled(false);
    if (Rigidbody* body = myRigidbody.get()) body->SetIsKinematic(true);
}

void Food::Drop() {
    if (BoxCollider* box = myBoxCollider.get()) box->SetEnabled(true);
    if (SphereCollider* sphere = mySphereCollider.get()) sphere->SetEnabled(true);
    if (Rigidbody* body = myRigidbody.get()) body->SetIsKinematic(false);
    // Straight down onto whatever is below, the food's own colliders aside.
    const Vec3 from = transform().position() + Vec3{0.0f, 10.0f, 0.0f};
    for (const RaycastHit& hit : Physics::RaycastAll(from, -math::kUp, Physics::kInfinity, Physics::kAllLayers)) {
        if (hit.collider && (&hit.collider->transform() == &transform() || hit.collider->transform().IsChildOf(transform())))
            continue;
        transform().SetPosition(hit.point);
        break;
    }
}

void Food::EatFood() {
    // Food carries no map marker of its own in this world; a marker child, when a placer
    // added one, goes with the meal.
    if (Transform* marker = transform().Find("MapMarker")) Object::Destroy(&marker->gameObject());
}

}  // namespace wk
