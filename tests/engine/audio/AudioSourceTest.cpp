// AudioSource on the null device: timing, looping, pitch, pause, roll-off, one-shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace wk {
namespace {

// Plays silent clips on an engine stepped by hand and checks playing state, position, gain and
// one-shot count, never the sound itself. Silence makes a clip of the wanted length, MakeSource
// puts it on a new source, and Run advances time. The fixture uses the null device and a listener,
// while the last two tests build engines of their own, one without a listener and one that tries a
// real device. Time scale, listener pause and master volume are global, so a test that changes
// them has to leave them at their normal values.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 8000) {
    return AudioClip::FromFloat(
        "silence", std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f), rate);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Catches log lines only while the system is being added, so the lines member holds what
    // opening the null device said and nothing from the tests. The listener stays at its default
    // place, which the gain test takes to be the origin.
    AudioSourceTest() {
        auto old = Log::SetSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
        system = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
        Log::SetSink(old);
        engine.CreateObject("camera")->AddComponent<AudioListener>();
    }
    // Turns play-on-awake off unless asked, since a new source has it on and would start by itself
    // in the first step. Both settings are made before any step runs.
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
        GameObject* o = engine.CreateObject("speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(std::move(clip));
        return s;
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    AudioSystem* system = nullptr;
    std::vector<std::string> lines;
};

TEST_F(AudioSourceTest, NullDeviceSaysSoOnce) {
    EXPECT_TRUE(system->isNullDevice());
    EXPECT_EQ(lines.size(), 1u);
}

// Four steps reach 0.4 s of 0.5 s and the fifth reaches the end, which stops the source and also
// rewinds it to 0.
TEST_F(AudioSourceTest, ClipStopsWhenItsLengthHasPlayed) {
    AudioSource* s = MakeSource(Silence(0.5f));
    s->Play();
    Run(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource* s = MakeSource(Silence(0.5f));
    s->SetLoop(true);
    s->Play();
    // 1.2 s of a 0.5 s loop is two full passes and 0.2 s.
    Run(12, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
}

TEST_F(AudioSourceTest, PitchScalesPlaybackTime) {
    struct Case {
        float pitch;
        int framesPlaying;  // of 0.05 s each
    };
    // The clip lasts 0.5 s divided by the pitch: 0.25 s, 0.5 s and 1 s, or 5, 10 and 20 frames.
    // Each count is one short of that, so the source still plays and the next step ends it.
    for (const Case& k : {Case{2.0f, 4}, Case{1.0f, 9}, Case{0.5f, 19}}) {
        SCOPED_TRACE(k.pitch);
        AudioSource* s = MakeSource(Silence(0.5f));
        s->SetPitch(k.pitch);
        s->Play();
        Run(k.framesPlaying, 0.05f);
        EXPECT_TRUE(s->isPlaying());
        engine.Step(0.05f);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, StopRewindsAndPlayRestartsFromTheBeginning) {
    AudioSource* s = MakeSource(Silence(1.0f));
    s->Play();
    Run(3, 0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // A stopped source must not move on with the engine's time.
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Play();
    Run(2, 0.1f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    s->Play();  // playing again restarts too
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

// Unlike Stop, Pause keeps the position: 0.2 s stays through five steps and playback goes on from
// there. A paused source does not count as playing.
TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseResumes) {
    AudioSource* s = MakeSource(Silence(1.0f));
    s->Play();
    Run(2, 0.1f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Run(5, 0.1f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    s->UnPause();
    engine.Step(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
}

TEST_F(AudioSourceTest, TimeFollowsRealTimeAndTheListenerPauseHoldsEverything) {
    AudioSource* s = MakeSource(Silence(1.0f));
    s->Play();
    Time::SetTimeScale(0.0f);  // a paused game still plays its menu sounds
    Run(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    Time::SetTimeScale(1.0f);
    // Holds time for all sources but, unlike a source's own Pause, leaves isPlaying true.
    AudioListener::SetPause(true);
    Run(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    engine.Step(0.1f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
}

// Full gain up to the minimum distance, none from the maximum on, and a straight line between: at
// 8.5 it is 1 - (8.5 - 1) / (11 - 1) = 0.25.
TEST(AudioRolloffTest, LinearRolloffTable) {
    struct Case {
        float distance, expected;
    };
    for (const Case& k : {Case{0.0f, 1.0f}, Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{6.0f, 0.5f}, Case{8.5f, 0.25f},
                          Case{11.0f, 0.0f}, Case{40.0f, 0.0f}}) {
        SCOPED_TRACE(k.distance);
        EXPECT_FLOAT_EQ(AudioSource::LinearRolloff(k.distance, 1.0f, 11.0f), k.expected);
    }
}

// The expected gain is volume times master times the roll-off as weighted by the blend, and 0 when
// muted. At distance 11 with blend 0.5 the roll-off of 0 counts half, giving 0.5; at 6 with both
// volumes at 0.5 it is 0.5 * 0.5 * 0.5 = 0.125.
TEST_F(AudioSourceTest, GainCombinesVolumeRolloffSpatialBlendAndMasterVolume) {
    struct Case {
        float distance, spatialBlend, volume, master;
        bool mute;
        float expected;
    };
    const Case cases[] = {
        {6.0f, 1.0f, 1.0f, 1.0f, false, 0.5f},  {6.0f, 0.0f, 1.0f, 1.0f, false, 1.0f},
        {11.0f, 0.5f, 1.0f, 1.0f, false, 0.5f}, {6.0f, 1.0f, 0.5f, 0.5f, false, 0.125f},
        {0.5f, 1.0f, 0.8f, 1.0f, false, 0.8f},  {0.5f, 1.0f, 1.0f, 1.0f, true, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.distance << " blend " << k.spatialBlend << " vol " << k.volume);
        AudioSource* s = MakeSource(Silence(2.0f));
        s->transform().SetPosition({0.0f, 0.0f, k.distance});
        s->SetSpatialBlend(k.spatialBlend);
        s->SetMinDistance(1.0f);
        s->SetMaxDistance(11.0f);
        s->SetVolume(k.volume);
        s->SetMute(k.mute);
        // Global, not part of the source. The last row sets it to 1, which keeps later tests at
        // full volume.
        AudioListener::SetVolume(k.master);
        s->Play();
        engine.Step(0.1f);
        EXPECT_FLOAT_EQ(s->currentGain(), k.expected);
        // The same sum for a given listening point; the origin is where the fixture's listener
        // stands, so both must agree.
        EXPECT_FLOAT_EQ(AudioSystem::GainAt(*s, Vec3{0.0f}), k.expected);
        engine.Destroy(&s->gameObject());
    }
}

// Starting waits for the first step, so neither source plays right after it is made.
TEST_F(AudioSourceTest, PlayOnAwakeStartsAtStart) {
    AudioSource* on = MakeSource(Silence(1.0f), true);
    AudioSource* off = MakeSource(Silence(1.0f), false);
    EXPECT_FALSE(on->isPlaying());
    engine.Step(0.1f);
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    on->gameObject().SetActive(false);  // disabling stops it; enabling plays it again
    EXPECT_FALSE(on->isPlaying());
    on->gameObject().SetActive(true);
    EXPECT_TRUE(on->isPlaying());
    // No step has run since it was enabled again, so the clip is back at its very beginning.
    EXPECT_FLOAT_EQ(on->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOneShotLayersWithoutCuttingTheClip) {
    AudioSource* s = MakeSource(Silence(1.0f));
    s->Play();
    Run(3, 0.1f);
    s->PlayOneShot(Silence(0.2f), 0.5f);
    s->PlayOneShot(Silence(0.4f));
    EXPECT_EQ(s->oneShotCount(), 2);
    // The clip goes from 0.3 to 0.4 s and both one-shots to 0.1 s. The next step ends the 0.2 s
    // one, and two more end the 0.4 s one, while the clip itself runs on to 0.7 s.
    engine.Step(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_EQ(s->oneShotCount(), 1);
    Run(2, 0.1f);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.7f, 1e-5f);
    s->PlayOneShot(Silence(0.4f));
    s->Stop();  // Stop silences one-shots too
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, ClipsAreFoundByResourcePath) {
    auto clip = Silence(0.25f);
    // Resources is global and outlives the fixture, so the path carries the test's name to keep
    // clear of other clips.
    Resources::Add<AudioClip>("Sounds/AudioSourceTest-Blip", clip);
    AudioSource* s = MakeSource(Resources::Load<AudioClip>("Sounds/AudioSourceTest-Blip"));
    EXPECT_EQ(s->clip(), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/AudioSourceTest-Nothing"), nullptr);
}

TEST_F(AudioSourceTest, MisuseIsLoggedAndIgnored) {
    std::vector<std::string> got;
    auto old = Log::SetSink([&](LogLevel, std::string_view t) { got.emplace_back(t); });
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    engine.Step(0.1f);
    Log::SetSink(old);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    // One line for playing without a clip and one for the null one-shot.
    EXPECT_EQ(got.size(), 2u);
}

TEST(AudioSystemTest, WithoutAListenerSourcesKeepTimeButAreSilent) {
    Engine engine;
    auto old = Log::SetSink([](LogLevel, std::string_view) {});
    engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
    // Made without MakeSource to keep the default play-on-awake, which is why no Play call is
    // needed.
    auto* s = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    s->SetClip(Silence(1.0f));
    engine.Step(0.1f);
    Log::SetSink(old);
    EXPECT_TRUE(s->isPlaying());  // plays on awake by default
    EXPECT_FLOAT_EQ(s->currentGain(), 0.0f);
}

// OpenAL Soft's own null driver lets the real device path run headless; the timing must
// match the silent device's exactly (if no device opens at all, this checks the null one).
TEST(AudioSystemTest, DeviceBackedSourcesKeepTheSameTiming) {
    // An outside choice of driver is respected. The variable has to be in place before the audio
    // system below is created, and is removed at the end only if it was set here.
    const bool hadDrivers = std::getenv("ALSOFT_DRIVERS") != nullptr;
    if (!hadDrivers) setenv("ALSOFT_DRIVERS", "null", 1);
    {
        Engine engine;
        auto old = Log::SetSink([](LogLevel, std::string_view) {});
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Auto));
        Log::SetSink(old);
        engine.CreateObject("camera")->AddComponent<AudioListener>();
        auto* s = engine.CreateObject("speaker")->AddComponent<AudioSource>();
        s->SetClip(Silence(0.5f, 22050));
        s->SetSpatialBlend(1.0f);
        // 3 and 4 put it 5 away from the listener. With a maximum of 11 and the default minimum,
        // the gain is 1 - (5 - 1) / (11 - 1) = 0.6.
        s->transform().SetPosition({3.0f, 0.0f, 4.0f});
        s->SetMaxDistance(11.0f);
        // Starts the source and plays 0.1 s. The paused step adds nothing, three more reach 0.4 s,
        // and the last one ends the 0.5 s clip.
        engine.Step(0.1f);
        s->PlayOneShot(Silence(0.1f, 22050));
        s->Pause();
        engine.Step(0.1f);
        s->UnPause();
        for (int i = 0; i < 3; ++i) engine.Step(0.1f);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
        EXPECT_FLOAT_EQ(s->currentGain(), 0.6f);
        engine.Step(0.1f);
        EXPECT_FALSE(s->isPlaying());
    }
    // The inner block has already destroyed the engine and its audio system by now.
    if (!hadDrivers) unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace wk
