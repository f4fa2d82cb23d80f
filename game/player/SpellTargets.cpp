// SpellTargets: creature look-up for spell hits.
#include "game/player/SpellTargets.h"

#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"

namespace wk::SpellTargets {

bool IsCreature(const GameObject& object) {
    const Enemy* enemy = object.GetComponentInParent<Enemy>();
    return enemy && !enemy->IsDead();
}

}  // namespace wk::SpellTargets
