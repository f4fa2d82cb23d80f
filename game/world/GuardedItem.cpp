// GuardedItem: removing the guards of a collected item.
#include "game/world/GuardedItem.h"

#include "engine/scene/GameObject.h"
#include "game/creatures/Enemy.h"

namespace wk {

void RemoveGuards(const std::vector<Ref<Enemy>>& guards) {
    for (const Ref<Enemy>& g : guards) {
        Enemy* enemy = g.get();
        if (!enemy) continue;
        enemy->HideMiniMapItem();
        Object::Destroy(&enemy->gameObject());
    }
}

}  // namespace wk
