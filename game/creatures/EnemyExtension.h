// EnemyExtension: a role a creature plays beyond the common behaviour — a boss, a clan
// member, an ambusher going home, a creature with a special effect. Put a component
// derived from it on the creature's object; the creature calls every extension it
// carries at these moments, so the roles live in their own systems and the creature
// needs no knowledge of them.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class Enemy;

class EnemyExtension : public Behaviour {
public:
    // Init placed the creature (a boss checks here whether it was already beaten).
    virtual void OnEnemyPlaced(Enemy&) {}
    // A chase or flight began (a boss shows its alert, a special effect stops).
    virtual void OnEnemyProvoked(Enemy&) {}
    // A real kill, before onDeath is raised (boss tasks, an ambusher's report).
    virtual void OnEnemyKilled(Enemy&) {}
    // Whether the creature's kill counts as a boss kill (the mini-map marker goes).
    virtual bool IsBoss() const { return false; }
};

}  // namespace wk
