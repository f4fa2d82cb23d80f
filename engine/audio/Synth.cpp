/*
 * Turns patches, which are lists of oscillator or noise layers, into clips. Render sizes a mix
 * buffer from the patch length, adds each layer into it, then applies the patch's own lowpass,
 * gain and peak limit. Each layer sample goes through waveform, lowpass and envelope in that
 * order. The recipes only fill in patches and render nothing, so a caller can adjust one before
 * passing it to Render. Randomness comes from explicit seeds, so the same patch gives the same
 * samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace wk {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Equal temperament around A4: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Frequency in Hz at t seconds into the layer. Glide points, when present, take precedence over
// startHz and endHz; they hold time in x and Hz in y, and must be in ascending time order. Before
// the first point and after the last the pitch stays flat.
float PitchAt(const SynthLayer& l, float t) {
    if (!l.glide.empty()) {
        if (t <= l.glide.front().x) return l.glide.front().y;
        for (std::size_t i = 1; i < l.glide.size(); ++i) {
            const Vec2 a = l.glide[i - 1], b = l.glide[i];
            // Two points at the same time make a sudden step; the test avoids dividing by their
            // zero gap.
            if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
        }
        return l.glide.back().y;
    }
    if (l.endHz <= 0.0f || l.hold <= 0.0f) return l.startHz;
    const float u = std::min(1.0f, t / l.hold);
    // Moves by equal ratios, which the ear hears as an even slide: from 220 to 620 Hz, the halfway
    // point is about 369 Hz, not 420. Past the hold the pitch stays at endHz.
    return l.startHz * std::pow(l.endHz / l.startHz, u);
}

float Wave(Waveform w, double phase, float duty) {
    // Only the fraction of a cycle matters, so the caller can let phase grow without wrapping it.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square: return p < duty ? 1.0f : -1.0f;
        case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
        // Rises from -1 at 0 to 1 at half a cycle, then falls back, crossing 0 at 0.75.
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        default: return 0.0f;
    }
}

// One-pole lowpass; coefficient for cut-off `hz` at `rate`.
float LowpassAlpha(float hz, int rate) {
    // A 700 Hz cut-off at 22050 samples per second gives about 0.18; higher cut-offs approach 1,
    // which lets the signal through unfiltered.
    return static_cast<float>(1.0 - std::exp(-kTwoPi * static_cast<double>(hz) / rate));
}

// Adds one layer into the mix, leaving what is already there. Samples that fall before or after
// the buffer are dropped, so a patch length shorter than its layers cuts them off.
void RenderLayer(const SynthLayer& l, int rate, std::vector<float>& mix) {
    // An offset of 0.08 s at 22050 samples per second starts at sample 1764.
    const auto begin = static_cast<long>(std::lround(l.offset * static_cast<float>(rate)));
    const auto count = static_cast<long>(std::ceil(l.end() * static_cast<float>(rate))) - begin;
    Pcg32 rng(l.seed);
    double phase = 0.0;
    float pink[3] = {0.0f, 0.0f, 0.0f};
    float lp = 0.0f;
    const float alpha = l.lowpassHz > 0.0f ? LowpassAlpha(l.lowpassHz, rate) : 1.0f;
    const float inv = 1.0f / static_cast<float>(rate);
    for (long i = 0; i < count; ++i) {
        const long at = begin + i;
        if (at < 0) continue;
        if (at >= static_cast<long>(mix.size())) break;
        const float t = static_cast<float>(i) * inv;
        float v;
        if (l.wave == Waveform::WhiteNoise || l.wave == Waveform::PinkNoise) {
            // Maps the generator's 32-bit range onto -1 up to 1, with 2147483648 landing on 0.
            const float white = static_cast<float>(rng.Next()) / 2147483648.0f - 1.0f;
            if (l.wave == Waveform::WhiteNoise) {
                v = white;
            } else {
                // Three-pole approximation of a -3 dB/octave slope: enough for rain and surf.
                pink[0] = 0.99765f * pink[0] + white * 0.0990460f;
                pink[1] = 0.96300f * pink[1] + white * 0.2965164f;
                pink[2] = 0.57000f * pink[2] + white * 1.0526913f;
                v = (pink[0] + pink[1] + pink[2] + white * 0.1848f) * 0.25f;
            }
        } else {
            float hz = PitchAt(l, t);
            if (l.vibratoHz > 0.0f && l.vibratoSemitones != 0.0f)
                hz *= std::pow(2.0f, l.vibratoSemitones / 12.0f *
                                         static_cast<float>(std::sin(kTwoPi * l.vibratoHz * static_cast<double>(t))));
            // Phase is accumulated instead of computed from hz times t, so a glide or vibrato
            // bends the wave without jumps. Reading it before advancing starts the layer at phase
            // 0.
            v = Wave(l.wave, phase, l.duty);
            phase += static_cast<double>(hz) * inv;
        }
        lp += alpha * (v - lp);
        // The envelope comes after the filter, so the filter's lag can't leave sound ringing past
        // the release.
        mix[static_cast<std::size_t>(at)] += lp * l.gain * Synth::EnvelopeAt(l.envelope, l.hold, t);
    }
}

}  // namespace

// Level at t seconds for a note held for hold seconds: up to 1 over the attack, down to sustain
// over the decay, then a straight fall to 0 over the release. Zero-length stages are skipped by
// the comparisons, so none divides by zero.
float Synth::EnvelopeAt(const Envelope& e, float hold, float t) {
    auto held = [&](float x) {
        if (x < 0.0f) return 0.0f;
        if (x < e.attack) return x / e.attack;
        x -= e.attack;
        if (x < e.decay) return 1.0f + (e.sustain - 1.0f) * x / e.decay;
        return e.sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < hold) return held(t);
    // The release starts from the level actually reached. With attack 0.1, decay 0.1, sustain 0.5
    // and a hold of 0.15, that is 0.75, so a short note doesn't jump to the sustain level.
    const float atRelease = held(hold);
    const float r = t - hold;
    if (r >= e.release) return 0.0f;
    return atRelease * (1.0f - r / e.release);
}

float Synth::Length(const SynthPatch& patch) {
    // An explicit length wins over the layers' ends; a patch with neither has length 0 and renders
    // an empty clip.
    if (patch.length > 0.0f) return patch.length;
    float end = 0.0f;
    for (const SynthLayer& l : patch.layers) end = std::max(end, l.end());
    return end;
}

std::shared_ptr<AudioClip> Synth::Render(const SynthPatch& patch) {
    const int rate = patch.sampleRate > 0 ? patch.sampleRate : 22050;
    const auto n = static_cast<std::size_t>(std::ceil(Length(patch) * static_cast<float>(rate)));
    std::vector<float> mix(n, 0.0f);
    for (const SynthLayer& l : patch.layers) RenderLayer(l, rate, mix);
    if (patch.lowpassHz > 0.0f) {
        const float a = LowpassAlpha(patch.lowpassHz, rate);
        float y = 0.0f;
        for (float& v : mix) v = y += a * (v - y);
    }
    // The peak is measured after the patch gain. A peak of 1.4 scales the whole mix by 0.7, while
    // a quieter mix is never raised.
    float peak = 0.0f;
    for (float& v : mix) {
        v *= patch.gain;
        peak = std::max(peak, std::abs(v));
    }
    // Layers add up; scale down rather than clip so a loud mix stays clean.
    if (peak > 0.98f)
        for (float& v : mix) v *= 0.98f / peak;
    return AudioClip::FromFloat(patch.name, std::move(mix), rate);
}

// ---- recipes --------------------------------------------------------------------

SynthPatch Synth::Click() {
    SynthLayer tone;
    tone.wave = Waveform::Square;
    tone.startHz = 1500.0f;
    tone.endHz = 900.0f;
    tone.hold = 0.012f;
    tone.envelope = {0.001f, 0.006f, 0.5f, 0.02f};
    tone.gain = 0.35f;
    tone.lowpassHz = 5000.0f;
    return SynthPatch{"Click", {tone}};
}

// A falling tone gives the weight, passing about 69 Hz halfway from 120 to 40, and a shorter burst
// of dull noise gives the contact.
SynthPatch Synth::Thud() {
    SynthLayer body;
    body.startHz = 120.0f;
    body.endHz = 40.0f;
    body.hold = 0.08f;
    body.envelope = {0.002f, 0.05f, 0.6f, 0.18f};
    SynthLayer dirt;
    dirt.wave = Waveform::WhiteNoise;
    dirt.hold = 0.03f;
    dirt.envelope = {0.001f, 0.02f, 0.3f, 0.06f};
    dirt.lowpassHz = 700.0f;
    dirt.gain = 0.6f;
    dirt.seed = 7;
    return SynthPatch{"Thud", {body, dirt}};
}

// The pink wash starts 0.05 s after the burst. The two noise layers have different seeds so that
// they don't draw the same random sequence.
SynthPatch Synth::Splash() {
    SynthLayer burst;
    burst.wave = Waveform::WhiteNoise;
    burst.hold = 0.12f;
    burst.envelope = {0.008f, 0.08f, 0.5f, 0.35f};
    burst.lowpassHz = 3000.0f;
    burst.gain = 0.7f;
    burst.seed = 11;
    SynthLayer wash;
    wash.wave = Waveform::PinkNoise;
    wash.offset = 0.05f;
    wash.hold = 0.2f;
    wash.envelope = {0.05f, 0.1f, 0.6f, 0.4f};
    wash.lowpassHz = 1200.0f;
    wash.gain = 0.9f;
    wash.seed = 12;
    SynthLayer plop;
    plop.startHz = 500.0f;
    plop.endHz = 180.0f;
    plop.hold = 0.05f;
    plop.envelope = {0.002f, 0.03f, 0.4f, 0.05f};
    plop.gain = 0.4f;
    return SynthPatch{"Splash", {burst, wash, plop}};
}

SynthPatch Synth::Howl(float baseHz) {
    SynthLayer voice;
    voice.wave = Waveform::Saw;
    // The last point lies beyond the 1.6 s hold, so the pitch is still dropping while the sound
    // fades.
    voice.glide = {{0.0f, baseHz}, {0.45f, baseHz * 1.5f}, {1.3f, baseHz * 1.45f}, {1.9f, baseHz * 1.1f}};
    voice.hold = 1.6f;
    voice.envelope = {0.25f, 0.2f, 0.85f, 0.4f};
    voice.vibratoHz = 5.0f;
    voice.vibratoSemitones = 0.25f;
    voice.lowpassHz = 1400.0f;
    voice.gain = 0.6f;
    // Copied once the voice is complete, so it shares the envelope and vibrato; doubling each
    // glide point puts it an octave higher.
    SynthLayer overtone = voice;
    overtone.wave = Waveform::Sine;
    for (Vec2& p : overtone.glide) p.y *= 2.0f;
    overtone.lowpassHz = 0.0f;
    overtone.gain = 0.25f;
    SynthLayer breath;
    breath.wave = Waveform::PinkNoise;
    breath.hold = 1.6f;
    breath.envelope = {0.3f, 0.2f, 0.5f, 0.4f};
    breath.lowpassHz = 2500.0f;
    breath.gain = 0.15f;
    breath.seed = 5;
    return SynthPatch{"Howl", {voice, overtone, breath}};
}

SynthPatch Synth::Roar(float baseHz) {
    SynthLayer throat;
    throat.wave = Waveform::Saw;
    throat.glide = {{0.0f, baseHz * 0.9f}, {0.2f, baseHz * 1.2f}, {0.9f, baseHz * 0.8f}};
    throat.hold = 0.7f;
    throat.envelope = {0.05f, 0.15f, 0.8f, 0.3f};
    throat.vibratoHz = 23.0f;  // fast wobble reads as a rough growl
    throat.vibratoSemitones = 1.2f;
    throat.lowpassHz = 900.0f;
    SynthLayer rasp;
    rasp.wave = Waveform::PinkNoise;
    rasp.hold = 0.7f;
    rasp.envelope = {0.05f, 0.1f, 0.7f, 0.3f};
    rasp.lowpassHz = 1600.0f;
    rasp.gain = 0.8f;
    rasp.seed = 3;
    return SynthPatch{"Roar", {throat, rasp}};
}

SynthPatch Synth::Snap() {
    SynthLayer crack;
    crack.wave = Waveform::WhiteNoise;
    crack.hold = 0.015f;
    crack.envelope = {0.001f, 0.01f, 0.4f, 0.04f};
    crack.lowpassHz = 4000.0f;
    crack.seed = 9;
    SynthLayer jaw;
    jaw.wave = Waveform::Square;
    jaw.startHz = 320.0f;
    jaw.endHz = 110.0f;
    jaw.hold = 0.04f;
    jaw.envelope = {0.001f, 0.02f, 0.5f, 0.05f};
    jaw.lowpassHz = 1500.0f;
    jaw.gain = 0.5f;
    return SynthPatch{"Snap", {crack, jaw}};
}

SynthPatch Synth::Jump() {
    SynthLayer rise;
    rise.wave = Waveform::Triangle;
    rise.startHz = 220.0f;
    rise.endHz = 620.0f;
    rise.hold = 0.14f;
    rise.envelope = {0.01f, 0.05f, 0.6f, 0.08f};
    rise.gain = 0.6f;
    SynthLayer air;
    air.wave = Waveform::PinkNoise;
    air.hold = 0.12f;
    air.envelope = {0.02f, 0.05f, 0.5f, 0.1f};
    air.lowpassHz = 2500.0f;
    air.gain = 0.4f;
    air.seed = 4;
    return SynthPatch{"Jump", {rise, air}};
}

// One random draw sets length, brightness and knock pitch together, so each seed gives a
// repeatable step. A draw of 0.5 gives a 0.0325 s scuff filtered at 700 Hz and a knock starting at
// 100 Hz.
SynthPatch Synth::Footstep(std::uint32_t seed) {
    Pcg32 rng(seed);
    const float vary = static_cast<float>(rng.Below(1000)) / 1000.0f;  // 0..1
    SynthLayer scuff;
    scuff.wave = Waveform::WhiteNoise;
    scuff.hold = 0.025f + 0.015f * vary;
    scuff.envelope = {0.002f, 0.02f, 0.4f, 0.07f};
    scuff.lowpassHz = 500.0f + 400.0f * vary;
    // Unsigned arithmetic wraps here, spreading neighbouring seeds far apart for the noise.
    scuff.seed = seed * 2654435761u + 1u;
    SynthLayer knock;
    knock.startHz = 85.0f + 30.0f * vary;
    knock.endHz = 50.0f;
    knock.hold = 0.03f;
    knock.envelope = {0.001f, 0.02f, 0.3f, 0.05f};
    knock.gain = 0.5f;
    return SynthPatch{"Footstep", {scuff, knock}};
}

// A base of 440 Hz gives notes at 440, 660 and 1320 Hz; the last two start together 0.08 s in,
// since shimmer is copied from second.
SynthPatch Synth::Chime(float baseHz) {
    SynthLayer first;
    first.startHz = baseHz;
    first.hold = 0.05f;
    first.envelope = {0.002f, 0.08f, 0.4f, 0.35f};
    first.gain = 0.5f;
    SynthLayer second = first;
    second.startHz = baseHz * 1.5f;  // a fifth up
    second.offset = 0.08f;
    SynthLayer shimmer = second;
    shimmer.startHz = baseHz * 3.0f;
    shimmer.gain = 0.15f;
    return SynthPatch{"Chime", {first, second, shimmer}};
}

// Composes a tune from bass notes twice a bar and a melody of eighths. Everything is drawn from
// one generator in sequence, so adding, removing or reordering a draw changes the tune that each
// seed produces.
SynthPatch Synth::MusicLoop(std::uint32_t seed, float tempo, int bars) {
    tempo = std::clamp(tempo, 30.0f, 300.0f);
    bars = std::clamp(bars, 1, 32);
    const float beat = 60.0f / tempo;
    SynthPatch patch;
    patch.name = "MusicLoop";
    // Fixing the length to whole bars keeps the loop in time: 4 bars at tempo 120 last 8 s.
    patch.length = beat * 4.0f * static_cast<float>(bars);
    Pcg32 rng(seed);

    // Chord roots in semitones from the key; a few familiar four-bar progressions.
    static const int kProgressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 3, 5, 7}};
    const int* progression = kProgressions[rng.Below(4)];
    const int key = -12 - static_cast<int>(rng.Below(5));  // around A3 and below
    static const int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};

    for (int bar = 0; bar < bars; ++bar) {
        const int root = key + progression[bar % 4];
        for (int half = 0; half < 2; ++half) {
            SynthLayer bass;
            bass.wave = Waveform::Triangle;
            // In the second half of a bar, one time in three, the bass moves up a fifth.
            bass.startHz = NoteHz(root - 12 + (half == 1 && rng.Below(3) == 0 ? 7 : 0));
            bass.offset = (static_cast<float>(bar) * 4.0f + static_cast<float>(half) * 2.0f) * beat;
            bass.hold = beat * 1.7f;
            bass.envelope = {0.01f, 0.1f, 0.7f, beat * 0.25f};
            bass.gain = 0.5f;
            patch.layers.push_back(bass);
        }
        int degree = static_cast<int>(rng.Below(5));
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (rng.Below(4) == 0) continue;  // rests keep the line breathing
            const int step = static_cast<int>(rng.Below(5)) - 2;
            // The melody walks at most two scale steps at a time and is clamped to the eight
            // entries of the table.
            degree = std::clamp(degree + step, 0, 7);
            SynthLayer note;
            note.wave = Waveform::Square;
            note.duty = 0.3f;
            // Over roots 7 or 9 semitones above the key, the melody drops an octave so that it
            // stays in a similar range.
            note.startHz = NoteHz(root + 12 + kPentatonic[degree] - (progression[bar % 4] % 12 > 6 ? 12 : 0));
            note.offset = (static_cast<float>(bar) * 4.0f + static_cast<float>(eighth) * 0.5f) * beat;
            note.hold = beat * 0.35f;
            note.envelope = {0.005f, 0.05f, 0.6f, beat * 0.1f};
            note.lowpassHz = 2500.0f;
            note.vibratoHz = 5.5f;
            note.vibratoSemitones = 0.08f;
            note.gain = 0.25f;
            patch.layers.push_back(note);
        }
    }
    // Every layer ends inside the loop so the seam doesn't click.
    for (SynthLayer& l : patch.layers) {
        const float over = l.end() - patch.length;
        // Only the hold shrinks, so note starts stay on the beat.
        if (over > 0.0f) l.hold = std::max(0.0f, l.hold - over);
    }
    return patch;
}

}  // namespace wk
