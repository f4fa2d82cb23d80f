// SurpriseObject, the giant: a creature drawn from the surprise's templates stands up
// where the surprise was.
#include "game/player/SurpriseObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/creatures/Enemy.h"

namespace wk {

void SurpriseObject::SpawnGiant(const SurpriseData& s) {
    if (s.enemies.empty()) {
        Log::Warning("SurpriseObject: a giant surprise without creature templates brings nobody");
        return;
    }
    const std::string& path = s.enemies[static_cast<std::size_t>(Random::Range(0, static_cast<int>(s.enemies.size())))];
    GameObject* giant = Resources::Instantiate(path, transform().position(), math::kIdentity, transform().parent());
    if (!giant) {
        Log::Warning(Str() << "SurpriseObject: no creature template at '" << path << "'");
        return;
    }
    // It stands up by itself where the surprise was, and may be fought.
    if (auto* enemy = giant->GetComponent<Enemy>()) {
        enemy->isColliderTriggerEnemy = true;
        enemy->canColliderTriggerEnemyBeAttacked = true;
    }
}

}  // namespace wk
