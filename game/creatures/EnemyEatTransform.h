// EnemyEatTransform: on creatures that can be carried and eaten. Holds the pose a
// carrier gives the body and the point of it that must end at the carrier's mouth.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class EnemyEatTransform : public Behaviour {
public:
    Vec3 eatPosition{0.0f};
    Vec3 eatRotation{0.0f};
    Ref<GameObject> pickUpRefPoint;  // a child that must end at the mouth
    Vec3 refPointOriginalPos{0.0f};
    bool canBeEaten = true;

    // Parents the creature to `parentTransform` with its reference point on it.
    void SetPickUpPosition(Transform& parentTransform);
    bool CanBeEaten() const { return canBeEaten; }
    // Offline game only.
    void SetCanBeEaten(bool b);

protected:
    void Awake() override;
};

}  // namespace wk
