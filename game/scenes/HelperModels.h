// HelperModels: the helper characters' bodies, built from code like the other props: a
// small glowing winged nymph with the item she holds and her petals, a robed wizard with
// a pointed hat and a staff, and the wise object, a carved stone cat with glowing eyes
// and a floating light. Each comes with its component, collider, tag and animation.
#pragma once

#include "game/core/GameEnums.h"

namespace wk {

class Engine;
class GameObject;
class Nymph;
class Transform;
class Wizard;
class WiseObject;

class HelperModels {
public:
    static constexpr float kNymphHover = 1.1f;  // metres over the ground
    static constexpr float kNymphTouchRadius = 1.1f;
    static constexpr float kWiseTriggerRadius = 3.5f;

    // A nymph handing over `gives` (type: the PotionType or KeyType number).
    static Nymph* BuildNymph(Engine& engine, Transform* parent, PickUpType gives, int type);
    static Wizard* BuildWizard(Engine& engine, Transform* parent);
    static WiseObject* BuildWiseObject(Engine& engine, Transform* parent);
};

}  // namespace wk
