// ChestPlacer and GemPlacer: keep a chest or gem hidden until every creature guarding it
// is dead, then reveal it with its map marker. A collected item stays hidden for good and
// its guards are switched off. A placer without guards never reveals its item by itself
// (only PlaceChest / PlaceGem would).
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Chest;
class Enemy;
class Gem;

class ItemPlacer : public Behaviour {
public:
    std::vector<Ref<Enemy>> enemies;
    int maxEnemiesCount = 0;
    int deadEnemiesCount = 0;

protected:
    // Whether the item was collected is read at creation: a collected chest or gem may
    // already have removed itself when the placer starts.
    void Awake() override { collected_ = IsCollected(); }
    void Start() override;
    void OnDestroy() override { connections_.clear(); }
    virtual GameObject* Item() const = 0;
    virtual bool IsCollected() const = 0;
    virtual void Reveal() = 0;

private:
    void OnGuardDeath(Enemy* enemy);
    bool collected_ = false;
    std::vector<std::pair<Enemy*, ScopedConnection>> connections_;
};

class ChestPlacer : public ItemPlacer {
public:
    Ref<Chest> chest;
    void PlaceChest() { Reveal(); }

protected:
    GameObject* Item() const override;
    bool IsCollected() const override;
    void Reveal() override;
};

class GemPlacer : public ItemPlacer {
public:
    Ref<Gem> gem;
    void PlaceGem() { Reveal(); }

protected:
    GameObject* Item() const override;
    bool IsCollected() const override;
    void Reveal() override;
};

}  // namespace wk
