// SynthPatch: the recipe of a synthesized sound — layers of tones or noise, each with a
// pitch (fixed, swept or gliding through points), an ADSR envelope, vibrato and a
// lowpass, mixed and then filtered once more. Synth::Render turns a patch into a clip.
// Plain data, so sounds are tuned by editing numbers, and the same patch with the same
// seeds always renders the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full
    float decay = 0.05f;    // seconds from full to sustain
    float sustain = 0.8f;   // level held until the note is released
    float release = 0.1f;   // seconds from the level at release to 0
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 0.0f;       // 0: no sweep; else exponential sweep over `hold`
    std::vector<Vec2> glide;  // (seconds, Hz) points; when set they replace the sweep
    float offset = 0.0f;      // seconds from the start of the sound
    float hold = 0.2f;        // seconds the note is held before its release starts
    Envelope envelope;
    float gain = 1.0f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowpassHz = 0.0f;  // 0: off
    float duty = 0.5f;       // square waves: fraction of the cycle that is high
    std::uint32_t seed = 1;  // noise layers

    float end() const { return offset + hold + envelope.release; }
};

struct SynthPatch {
    std::string name;
    std::vector<SynthLayer> layers;
    float gain = 1.0f;
    float lowpassHz = 0.0f;  // 0: off
    float length = 0.0f;     // seconds; 0: until the last layer's release ends
    int sampleRate = 22050;
};

}  // namespace wk
