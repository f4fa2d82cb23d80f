// Rewards: the one way the game pays points. Every earner (a creature's kill, an arena
// win, a quest item, a mushroom, a surprise) calls Pay: the multiplier is applied once,
// the result goes into the store and the running session hears of it for its tally and
// level read-outs.
#pragma once

namespace wk {

class Rewards {
public:
    Rewards() = delete;

    // Pays `points` (before the multiplier); returns what was paid. type and extra say
    // what earned it (a creature's kind and its extension), for the session.
    static int Pay(int points, int type = 0, int extra = 0);
};

}  // namespace wk
