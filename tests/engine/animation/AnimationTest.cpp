// Legacy Animation clips: play, stop, wrap modes and clip time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Plays clips by name on one Animation component and checks after a number of fixed steps whether
// it still plays and what time it reports. The constructor adds four clips, one for each wrap mode
// under test, and turns automatic play off so that a clip runs when a test calls Play. The relay
// on the same object counts the Creak event of the Open clip.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        engine.AddSystem(std::make_unique<AnimationSystem>());
        GameObject* o = engine.CreateObject("lid");
        relay = o->AddComponent<Behaviour>();
        anim = o->AddComponent<Animation>();
        anim->SetPlayAutomatically(false);
        anim->AddClip({"Open", 0.5f, WrapMode::Once, {{0.25f, "Creak", {}}}});
        anim->AddClip({"Spin", 1.0f, WrapMode::Loop, {}});
        anim->AddClip({"Hold", 0.5f, WrapMode::ClampForever, {}});
        anim->AddClip({"Bob", 1.0f, WrapMode::PingPong, {}});
        relay->OnMessage("Creak", [this](const std::any&) { ++creaks; });
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    Behaviour* relay = nullptr;
    Animation* anim = nullptr;
    int creaks = 0;
};

TEST_F(AnimationTest, OnceClipEndsAndRewinds) {
    ASSERT_TRUE(anim->Play("Open"));
    Run(3, 0.125f);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(anim->time(), 0.375f);
    // The fourth frame reaches the 0.5 s length: the clip ends and its time goes back to 0 instead
    // of staying at the end.
    engine.Step(0.125f);
    EXPECT_FALSE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
    EXPECT_EQ(creaks, 1);
}

TEST_F(AnimationTest, WrapModesTable) {
    struct Case {
        const char* clip;
        float afterSeconds;
        bool playing;
        float time;
    };
    // Spin wraps 2.25 to 0.25, Hold stays at its 0.5 end and still counts as playing, Bob turns at
    // 1.0 and is back at 0.75, and Open has ended and rewound.
    for (const Case& k : {Case{"Spin", 2.25f, true, 0.25f}, Case{"Hold", 2.25f, true, 0.5f},
                          Case{"Bob", 1.25f, true, 0.75f}, Case{"Open", 2.25f, false, 0.0f}}) {
        SCOPED_TRACE(k.clip);
        anim->Play(k.clip);
        // The times are multiples of 0.125, so the division is exact and the cast drops nothing:
        // 2.25 s is 18 frames.
        Run(static_cast<int>(k.afterSeconds / 0.125f), 0.125f);
        EXPECT_EQ(anim->IsPlaying(k.clip), k.playing);
        EXPECT_FLOAT_EQ(anim->time(), k.time);
    }
}

TEST_F(AnimationTest, PlayRestartsStopEndsAndUnknownClipsAreRefused) {
    anim->Play("Spin");
    Run(3, 0.125f);
    anim->Play("Spin");
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
    anim->Stop("Open");  // not the playing clip: no effect
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // The refused Play may log, so the sink is swapped for an empty one and put back after.
    auto old = Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(anim->Play("Missing"));
    Log::SetSink(old);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheFirstClipAtStart) {
    GameObject* o = engine.CreateObject("gem");
    auto* a = o->AddComponent<Animation>();
    a->AddClip({"Turn", 1.0f, WrapMode::Loop, {}});
    // Adding a clip doesn't start it; the object's first Step does.
    EXPECT_FALSE(a->isPlaying());
    engine.Step(0.125f);
    EXPECT_TRUE(a->IsPlaying("Turn"));
}

}  // namespace
}  // namespace wk
