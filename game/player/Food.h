// Food: something the animal can carry in its mouth and eat — a food object in the world
// (tagged "Mushroom") or the body of a creature it killed. Picking it up makes it a
// passenger (colliders off, body kinematic); dropping it puts it back on the ground.
// onFoodEaten tells whoever counted on this food that it is gone for good.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class BoxCollider;
class Rigidbody;
class SphereCollider;

class Food : public Behaviour {
public:
    Event<> onFoodEaten;  // raised when the food object is destroyed

    // Found on the same object at creation when present.
    Ref<BoxCollider> myBoxCollider;
    Ref<SphereCollider> mySphereCollider;
    Ref<Rigidbody> myRigidbody;

    void Pick();
    void Drop();
    // The food was eaten: its marker goes; the object is hidden by the eater.
    void EatFood();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wk
