// EffectsHandler: a holder of ready-made effects. The one among the player's children
// keeps the spells' launch effects at the paw (plasma, poison, super), the smoke of
// burning feet, the invincibility shimmer and the healing glow; the scene's one makes the
// lightning's electric propeller. Effects are scene objects switched off and on again to
// replay them.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;
class ZrPlayer;

class EffectsHandler : public Behaviour {
public:
    Ref<GameObject> smokeEffect;
    Ref<GameObject> plasmaLaunchEffect;
    Ref<GameObject> poisonLaunchEffect;
    Ref<GameObject> superLaunchEffect;
    Ref<GameObject> invincibleEffect;  // on while the animal is invincible
    Ref<GameObject> healEffect;
    std::string electricityPropellerPrefab = "Magic/ElectricPropeller";

    // The lightning's visual: a propeller from the player's face along its heading.
    void ShowThunderEffect(ZrPlayer* player);
    // Switches the effect off and on again, so its particles and sound start over.
    static void Restart(GameObject* effect);
};

}  // namespace wk
