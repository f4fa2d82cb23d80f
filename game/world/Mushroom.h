// Mushroom: a bonus mushroom in the world, worth points when eaten. While the animal
// stands in its trigger it offers itself as the meal candidate; leaving takes the offer
// back. Eating it pays its points (family.toml) and removes it (a Respawner at its spot
// may grow another).
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class Collider;

class Mushroom : public Behaviour {
public:
    void Eat();

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool eaten_ = false;
};

}  // namespace wk
