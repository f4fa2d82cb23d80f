// GameSounds: recipes of the game's sounds.
#include "game/scenes/GameSounds.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Resources.h"

namespace wk {
namespace {

// Turns synthesizer patches into audio clips and files them in Resources by path. Register works
// through the fixed table from Recipes, while RegisterMusic builds one loop per skin name; both
// look the path up first, so a path is rendered only while Resources has no clip for it. Paths
// reads the same table and so leaves the skins' loops out.
struct Recipe {
    const char* path;
    SynthPatch patch;
};

SynthPatch Named(SynthPatch p, const char* name) {
    p.name = name;
    return p;
}

std::vector<Recipe> Recipes() {
    // Lava is a copy of the splash patch with its own low-pass cutoff. The water row calls
    // Synth::Splash again, so this change doesn't reach it.
    SynthPatch lava = Synth::Splash();
    lava.lowpassHz = 1500.0f;
    return {
        {"Sounds/Water-Splash", Named(Synth::Splash(), "Water-Splash")},
        {"Sounds/Lava-Burn", Named(lava, "Lava-Burn")},
        {"Sounds/Enemy-Roar", Named(Synth::Roar(90.0f), "Enemy-Roar")},
        {"Sounds/Reward", Named(Synth::Chime(880.0f), "Reward")},
        {"Sounds/UI-Click", Named(Synth::Click(), "UI-Click")},
        {"Sounds/Game-Music", Named(Synth::MusicLoop(3, 92.0f, 4), "Game-Music")},
        {"Sounds/Battle-Arena-Music1", Named(Synth::MusicLoop(7, 128.0f, 4), "Battle-Arena-Music1")},
        {"Sounds/Battle-Enemies-Incoming", Named(Synth::Roar(140.0f), "Battle-Enemies-Incoming")},
        {"Sounds/Battle-Out-Of-Time", Named(Synth::Thud(), "Battle-Out-Of-Time")},
        {"Sounds/Battle-You-Won", Named(Synth::Chime(660.0f), "Battle-You-Won")},
        {"Sounds/Battle-You-Lost", Named(Synth::Roar(60.0f), "Battle-You-Lost")},
    };
}

}  // namespace

const std::vector<std::string>& GameSounds::Paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.path);
        return out;
    }();
    return paths;
}

void GameSounds::Register() {
    // Registrations are process-wide; a clip already there (a second launch in one
    // process, a test) is kept rather than rendered again.
    for (Recipe& r : Recipes()) {
        if (Resources::Load<AudioClip>(r.path)) continue;
        Resources::Add<AudioClip>(r.path, Synth::Render(r.patch));
    }
}

std::string GameSounds::RegisterMusic(const std::string& skinName, unsigned seed, float tempo) {
    std::string path = "Sounds/" + skinName + "-Music";
    // The path holds only the skin name: a later call with the same name but another seed or tempo
    // gets the first clip back.
    if (!Resources::Load<AudioClip>(path)) {
        SynthPatch patch = Synth::MusicLoop(seed, tempo, 4);
        patch.name = skinName + "-Music";
        Resources::Add<AudioClip>(path, Synth::Render(patch));
    }
    return path;
}

}  // namespace wk
