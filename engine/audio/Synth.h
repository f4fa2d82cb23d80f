// Synth: renders SynthPatches into AudioClips, and a handful of ready-made generic
// recipes the game tunes and registers as its sounds (all art and sound is made in code).
// Rendering is deterministic: noise comes from each layer's seed.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthPatch.h"

namespace wk {

class Synth {
public:
    static std::shared_ptr<AudioClip> Render(const SynthPatch& patch);
    static float Length(const SynthPatch& patch);
    // Level of an envelope `t` seconds after note-on for a note held `hold` seconds.
    static float EnvelopeAt(const Envelope& e, float hold, float t);

    // Recipes. Each returns a patch (rename or tweak it, then Render).
    static SynthPatch Click();                           // UI tap: a short bright blip
    static SynthPatch Thud();                            // heavy landing, a hit, a fall
    static SynthPatch Splash();                          // something entering water
    static SynthPatch Howl(float baseHz = 330.0f);       // rising, sustained, falling cry
    static SynthPatch Roar(float baseHz = 90.0f);        // rough low growl
    static SynthPatch Snap();                            // quick bite or snap of jaws
    static SynthPatch Jump();                            // upward swoosh
    static SynthPatch Footstep(std::uint32_t seed = 1);  // soft step on ground, varied by seed
    static SynthPatch Chime(float baseHz = 880.0f);      // pick-up, reward, success
    // A few bars of a melody over a bass line at `tempo` beats per minute; loops seamlessly.
    static SynthPatch MusicLoop(std::uint32_t seed = 1, float tempo = 100.0f, int bars = 4);
};

}  // namespace wk
