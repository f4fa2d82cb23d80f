// Synth: lengths, levels, envelope shape, pitch sweeps, determinism and the music loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace wk {
namespace {

// Upward zero crossings per second over [from, to): a rough pitch meter.
float CrossingsPerSecond(const AudioClip& c, float from, float to) {
    // The window edges become sample indices, and b stops at the clip's size, so a window past the
    // end reads no stray memory. The divisor stays to - from, so keep windows inside the clip or
    // the rate comes out too low. Counting starts at a + 1 because each step looks back one
    // sample.
    const auto& d = c.data();
    const auto a = static_cast<std::size_t>(from * static_cast<float>(c.frequency()));
    const auto b = std::min(d.size(), static_cast<std::size_t>(to * static_cast<float>(c.frequency())));
    int n = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if (d[i - 1] < 0.0f && d[i] >= 0.0f) ++n;
    return static_cast<float>(n) / (to - from);
}

// Sweep, glide, waveform and filter stay at the layer's defaults; the tests below count on that
// being a steady sine at full level. A test that wants more sets the fields on the returned layer.
SynthLayer Tone(float hz, float hold, Envelope e) {
    SynthLayer l;
    l.startHz = hz;
    l.hold = hold;
    l.envelope = e;
    return l;
}

TEST(SynthTest, EveryRecipeRendersAFiniteAudibleUnclippedSound) {
    // std::function gives the differently typed lambdas one type, so recipes with and without
    // arguments share a table. The name serves only to label failures.
    const std::vector<std::pair<const char*, std::function<SynthPatch()>>> recipes = {
        {"Click", [] { return Synth::Click(); }},   {"Thud", [] { return Synth::Thud(); }},
        {"Splash", [] { return Synth::Splash(); }}, {"Howl", [] { return Synth::Howl(300.0f); }},
        {"Roar", [] { return Synth::Roar(); }},     {"Snap", [] { return Synth::Snap(); }},
        {"Jump", [] { return Synth::Jump(); }},     {"Footstep", [] { return Synth::Footstep(3); }},
        {"Chime", [] { return Synth::Chime(); }},   {"Music", [] { return Synth::MusicLoop(1, 120.0f); }},
    };
    for (const auto& [name, make] : recipes) {
        SCOPED_TRACE(name);
        const SynthPatch p = make();
        auto clip = Synth::Render(p);
        // An empty clip ends the test here, before the level checks read it.
        ASSERT_GT(clip->samples(), 0);
        // Length is worked out from the patch alone, so it may differ from the rendered clip by up
        // to one sample of rounding.
        EXPECT_NEAR(clip->length(), Synth::Length(p), 1.0f / static_cast<float>(clip->frequency()));
        EXPECT_GT(clip->Peak(), 0.05f);
        EXPECT_LE(clip->Peak(), 1.0f);
        for (float v : clip->data()) ASSERT_TRUE(std::isfinite(v));
    }
    EXPECT_LT(Synth::Length(Synth::Click()), 0.1f);
    EXPECT_GT(Synth::Length(Synth::Howl()), 1.5f);
}

TEST(SynthTest, EnvelopeRisesHoldsAtSustainAndReleasesToZero) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. With a hold of 1.0, 0.05 s is
    // halfway up the attack, so 0.5; at 1.1 s half the release has gone, so 0.5 * 0.5 = 0.25. With
    // a hold of only 0.05 the level has reached 0.5 at release, and 0.1 s later it too has halved
    // to 0.25.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 1.1f), 0.25f);
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 1.0f, 1.2f), 0.0f);
    // Released during the attack, it falls from where it got to.
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(e, 0.05f, 0.15f), 0.25f);
}

TEST(SynthTest, RenderedToneFollowsItsEnvelope) {
    SynthPatch p{"tone", {Tone(440.0f, 0.5f, {0.01f, 0.05f, 0.5f, 0.3f})}};
    auto clip = Synth::Render(p);
    // Hold includes attack and decay, and the release follows it: 0.5 + 0.3 = 0.8 s.
    EXPECT_NEAR(clip->length(), 0.8f, 0.001f);
    // Attack and decay end at 0.06 s and the release starts at 0.5 s, so the level is constant
    // throughout this window.
    const float held = clip->Rms(0.2f, 0.45f);
    EXPECT_NEAR(held, 0.5f / std::sqrt(2.0f), 0.03f);  // a sine at sustain level
    EXPECT_LT(clip->Rms(0.78f, 0.8f), 0.02f);          // release has run out
    EXPECT_LT(clip->Rms(0.6f, 0.7f), held);
}

TEST(SynthTest, SweepMovesPitchFromStartToEnd) {
    // A near-instant attack and a sustain of 1 keep the level flat, so the crossings measure pitch
    // alone.
    SynthLayer l = Tone(200.0f, 1.0f, {0.001f, 0.001f, 1.0f, 0.01f});
    l.endHz = 800.0f;
    auto up = Synth::Render({"sweep", {l}});
    // The window averages a moving pitch, so the target lies above 200. A linear sweep would
    // average 230 here and an exponential one about 215; the tolerance admits both, and the steps
    // of 10 that counting over 0.1 s brings.
    EXPECT_NEAR(CrossingsPerSecond(*up, 0.0f, 0.1f), 215.0f, 40.0f);
    EXPECT_NEAR(CrossingsPerSecond(*up, 0.9f, 1.0f), 760.0f, 60.0f);

    SynthLayer g = Tone(300.0f, 1.0f, {0.001f, 0.001f, 1.0f, 0.01f});
    // Up an octave by the middle and back again. The test asks for a factor of 1.6, not 2, since
    // both windows average over a pitch that is still moving.
    g.glide = {{0.0f, 300.0f}, {0.5f, 600.0f}, {1.0f, 300.0f}};
    auto glide = Synth::Render({"glide", {g}});
    EXPECT_GT(CrossingsPerSecond(*glide, 0.45f, 0.55f), CrossingsPerSecond(*glide, 0.0f, 0.1f) * 1.6f);
    EXPECT_NEAR(CrossingsPerSecond(*glide, 0.9f, 1.0f), CrossingsPerSecond(*glide, 0.0f, 0.1f), 60.0f);
}

TEST(SynthTest, LowpassTakesTheEdgeOffNoise) {
    SynthLayer raw;
    raw.wave = Waveform::WhiteNoise;
    raw.hold = 0.5f;
    // Copied once wave and hold are set, so the lowpass is the only difference between the two
    // layers.
    SynthLayer soft = raw;
    soft.lowpassHz = 300.0f;
    auto a = Synth::Render({"raw", {raw}});
    auto b = Synth::Render({"soft", {soft}});
    // Sample-to-sample change measures high-frequency content.
    auto roughness = [](const AudioClip& c) {
        double s = 0.0;
        for (std::size_t i = 1; i < c.data().size(); ++i) s += std::abs(c.data()[i] - c.data()[i - 1]);
        return s / static_cast<double>(c.data().size());
    };
    EXPECT_LT(roughness(*b), roughness(*a) * 0.2);
}

TEST(SynthTest, NoiseIsDeterministicForASeed) {
    // Whole sample vectors are compared exactly, so noise drawn from shared or time-based random
    // state would fail here.
    EXPECT_EQ(Synth::Render(Synth::Splash())->data(), Synth::Render(Synth::Splash())->data());
    EXPECT_EQ(Synth::Render(Synth::Footstep(5))->data(), Synth::Render(Synth::Footstep(5))->data());
    EXPECT_NE(Synth::Render(Synth::Footstep(5))->data(), Synth::Render(Synth::Footstep(6))->data());
}

TEST(SynthTest, LoudMixesAreScaledNotClipped) {
    // Three identical tones run in phase, so their peaks add up instead of cancelling.
    SynthPatch p{"loud", {Tone(220.0f, 0.2f, {}), Tone(220.0f, 0.2f, {}), Tone(220.0f, 0.2f, {})}};
    auto clip = Synth::Render(p);
    EXPECT_NEAR(clip->Peak(), 0.98f, 0.001f);
}

TEST(SynthTest, MusicLoopLastsWholeBarsAndMeetsItselfQuietly) {
    for (float tempo : {90.0f, 120.0f}) {
        SCOPED_TRACE(tempo);
        const SynthPatch p = Synth::MusicLoop(2, tempo, 4);
        auto clip = Synth::Render(p);
        // Four bars of four beats make 16 beats of 60 / tempo seconds: 8 s at 120, about 10.67 s
        // at 90.
        EXPECT_NEAR(clip->length(), 16.0f * 60.0f / tempo, 0.001f);
        // A layer that ran past the patch length would be cut off where the loop restarts; the
        // margin only absorbs float rounding.
        for (const SynthLayer& l : p.layers) EXPECT_LE(l.end(), p.length + 1e-4f);
        EXPECT_LT(std::abs(clip->data().back()), 0.05f);
        // Silence would also pass the quiet-ending check above, so the loop must be audible as a
        // whole.
        EXPECT_GT(clip->Rms(0.0f, clip->length()), 0.02f);
    }
    EXPECT_EQ(Synth::Render(Synth::MusicLoop(3, 100.0f))->data(), Synth::Render(Synth::MusicLoop(3, 100.0f))->data());
    EXPECT_NE(Synth::Render(Synth::MusicLoop(3, 100.0f))->data(), Synth::Render(Synth::MusicLoop(4, 100.0f))->data());
}

TEST(AudioClipTest, Pcm16RoundTripKeepsTheSignal) {
    auto clip = AudioClip::FromFloat("c", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f}, 8000);
    const std::vector<std::int16_t> pcm = clip->ToPcm16();
    EXPECT_EQ(pcm[1], 16384);
    EXPECT_EQ(pcm[5], 32767);  // out-of-range samples are clamped
    auto back = AudioClip::FromPcm16("c", pcm, 8000);
    // Stops before the sixth sample: 2.0 was clamped on the way out and comes back near 1, not as
    // it went in.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(back->data()[static_cast<std::size_t>(i)], clip->data()[static_cast<std::size_t>(i)], 1e-4f);
    EXPECT_FLOAT_EQ(back->length(), 6.0f / 8000.0f);
}

}  // namespace
}  // namespace wk
