// Food: on every edible object and on creature bodies that can be carried. Picking it up
// takes its colliders and body out of the physics; dropping it puts them back and sets
// it on the ground below.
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
    Event<> onFoodEaten;  // raised when the food object goes away
    Ref<BoxCollider> myBoxCollider;
    Ref<SphereCollider> mySphereCollider;
    Ref<Rigidbody> myRigidbody;

    void Pick();
    void Drop();
    // Eaten: its map marker goes.
    void EatFood();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wk
