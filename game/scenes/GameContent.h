// GameContent: everything the game registers with the engine before its first scene —
// the scene list (the boot splash, "GamePlayScene" and "MenuScene"), the six player
// templates "<skin>/Player", the synthesized sounds "Sounds/...", and the layer names —
// and the engine systems a game engine needs. The window app and the headless runner
// both start the game through here.
#pragma once

#include <cstdint>
#include <string_view>

namespace wk {

class Engine;

// Loads the content files under data/ (once). False when any has errors: they are logged
// as file:line: key: what is wrong, and the game must not start on them.
bool LoadGameData();

// Registers scenes, templates, sounds and layer names. Safe to call more than once.
void RegisterGameContent();

// Chooses the skin of this run by its name ("Skyreach"; empty keeps the current one) and
// the seed of the world. An unknown name changes nothing and returns false.
bool ConfigureGame(std::string_view skinName, std::uint64_t worldSeed);

// Adds physics, animation, audio, input, UI, visibility and tween systems to `engine`.
// Headless runs get the silent audio device.
void AddGameSystems(Engine& engine, bool headless);

}  // namespace wk
