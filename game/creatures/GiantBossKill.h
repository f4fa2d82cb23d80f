// GiantBossKill: added to every boss the ladder places. It watches the boss's death,
// records the kill under the boss's ladder identity, announces it and tells the ladder,
// which may then move on to the next level. A boss whose kill is already recorded is
// taken out of the world as soon as it is watched.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/content/Strings.h"
#include "engine/scene/Behaviour.h"
#include "game/core/GameEnums.h"

namespace wk {

class Enemy;

class GiantBossKill : public Behaviour {
public:
    static const std::string& DefeatedText() { return Strings::Get("bosses.Defeated"); }
    static constexpr int kDefeatedBlinks = 20;

    BossType bossType = BossType::Carnotaurus;
    bool isSuper = false;
    Event<GiantBossKill*> OnKilledGiant;

    void Init();
    void OnDeath(Enemy* enemy);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    ScopedConnection deathConnection_;
};

}  // namespace wk
