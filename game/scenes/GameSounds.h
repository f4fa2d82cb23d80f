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
    // The skin's music loop, "Sounds/<Skin>-Music", rendered and registered on first use
    // from the skin's seed and tempo; returns its path.
    static std::string RegisterMusic(const std::string& skinName, unsigned seed, float tempo);
};

}  // namespace wk
