// EnemyRenderer: the visibility relay.
#include "game/creatures/EnemyRenderer.h"

#include "game/creatures/Enemy.h"

namespace wk {

// Passes the engine's visibility callbacks on to the creature, and does nothing while parentEnemy
// is empty.
void EnemyRenderer::OnBecameVisible() {
    if (Enemy* e = parentEnemy.get()) e->OnRendererVisible();
}

void EnemyRenderer::OnBecameInvisible() {
    if (Enemy* e = parentEnemy.get()) e->OnRendererInvisible();
}

}  // namespace wk
