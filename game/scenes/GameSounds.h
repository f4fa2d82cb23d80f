// GameSounds: the world's sound clips (water, lava, creatures, rewards, clicks, music),
// synthesized once per process and registered under "Sounds/<name>"; the player's own
// sounds come with the player rig. No sound files ship with the game: these recipes are
// the assets.
#pragma once

#include <string>
#include <vector>

namespace wk {

class GameSounds {
public:
    // Renders and registers every clip the first time; later calls do nothing.
    static void Register();
    // The registered paths, for tools and tests.
    static const std::vector<std::string>& Paths();
};

}  // namespace wk
