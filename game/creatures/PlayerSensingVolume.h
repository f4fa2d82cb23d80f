// PlayerSensingVolume: the volume within which creatures notice the player — a sphere
// trigger tagged "EnemyGeneratorTrigger" on its own object that follows the player (a
// kinematic body, so it touches sleeping creatures too without pushing anything).
// Creatures find the player through `target`.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Engine;
class ZrPlayer;

class PlayerSensingVolume : public Behaviour {
public:
    static constexpr const char* kTag = "EnemyGeneratorTrigger";

    Ref<ZrPlayer> target;

    // An object following `player` with a trigger sphere of `radius` on `layer`.
    static PlayerSensingVolume* Create(Engine& engine, ZrPlayer& player, float radius, int layer);

protected:
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace wk
