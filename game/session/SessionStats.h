// SessionStats: what the player achieved in this game, for the game-over panel: the time
// the animal survived in play (paused time and the menu do not count), and the creatures
// it killed. The points earned are the session controller's collectedCurrency. One lives
// on the session object of the game scene and dies with it, so every game starts at zero.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class SessionStats : public Behaviour {
public:
    // The live one of the current scene, or nullptr.
    static SessionStats* Current();
    // A kill by the player; the creature code reports each (nothing happens without a scene).
    static void CountKill();

    float survivedSeconds = 0.0f;
    int kills = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace wk
