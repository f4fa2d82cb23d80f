// ItemPlacer: guards' deaths counted to the reveal.
#include "game/world/ItemPlacer.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/world/Chest.h"
#include "game/world/Gem.h"

namespace wk {

// Hides the item, then either switches the guards off or listens for their deaths. Each death
// drops that guard's connection and raises the count, and the death that brings it to the number
// of listed guards triggers the subclass's reveal. The collected flag taken in Awake matters here,
// since the item may be gone by Start.
void ItemPlacer::Start() {
    if (GameObject* item = Item()) item->SetActive(false);
    if (collected_ || IsCollected()) {
        for (const Ref<Enemy>& g : enemies)
            if (Enemy* e = g.get()) e->gameObject().SetActive(false);
        return;
    }
    maxEnemiesCount = static_cast<int>(enemies.size());
    for (const Ref<Enemy>& g : enemies) {
        Enemy* e = g.get();
        if (!e) continue;
        connections_.emplace_back(e, e->onDeath.Subscribe([this](Enemy* dead) { OnGuardDeath(dead); }));
    }
}

void ItemPlacer::OnGuardDeath(Enemy* enemy) {
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if (it->first != enemy) continue;
        // Erasing invalidates the iterator, so the loop must end right after it.
        connections_.erase(it);
        break;
    }
    deadEnemiesCount += 1;
    // Equality lets the reveal fire once, as the count passes the total: with three guards, on the
    // third death only.
    if (deadEnemiesCount == maxEnemiesCount) Reveal();
}

GameObject* ChestPlacer::Item() const { return chest ? &chest->gameObject() : nullptr; }
bool ChestPlacer::IsCollected() const { return chest && Controller::IsChestUnlocked(chest->type); }
void ChestPlacer::Reveal() {
    if (Chest* c = chest.get()) c->Show();
}

GameObject* GemPlacer::Item() const { return gem ? &gem->gameObject() : nullptr; }
bool GemPlacer::IsCollected() const { return gem && Controller::IsGemUnlocked(gem->type); }
void GemPlacer::Reveal() {
    if (Gem* g = gem.get()) g->Show();
}

}  // namespace wk
