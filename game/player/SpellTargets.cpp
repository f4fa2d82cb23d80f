// SpellTargets: creature look-up for spell hits.
#include "game/player/SpellTargets.h"

#include "engine/scene/GameObject.h"
#include "game/scenes/WorldLayers.h"

namespace wk::SpellTargets {

bool IsCreature(const GameObject& object) {
    return object.layer() == WorldLayers::kEnemy || object.layer() == WorldLayers::kOnlineEnemy;
}

}  // namespace wk::SpellTargets
