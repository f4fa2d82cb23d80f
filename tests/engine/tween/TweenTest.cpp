// Tweens: timing, end values, callbacks, loops, time scale, targets and kills.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace wk {
namespace {

// Runs tweens inside a real engine, advances it by fixed time steps and checks what setters,
// transforms and completion callbacks received. Tweens are made through static calls that take no
// engine, yet they move with the steps of the fixture's engine, so nothing changes between two
// calls to Frames or Step except by a kill or a direct edit. The expected values follow from step
// count times step length, set against delay, duration and ease.
class TweenTest : public ::testing::Test {
protected:
    // With the default step, Frames(5) stands for 0.5 s of unscaled time.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    Engine engine{3};
};

TEST_F(TweenTest, FloatTweenEndsExactlyOnTimeAndCompletesOnce) {
    float v = -1.0f;
    int done = 0;
    Tween t = Tween::Float(0.1f, 0.7f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(5);
    // Half way on a linear ease: 0.1 + 0.6 * 0.5 = 0.4.
    EXPECT_NEAR(v, 0.4f, 1e-5f);
    Frames(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(done, 0);
    // Ten float steps of 0.1 do not sum to exactly 1, yet the tween must finish on this frame and
    // write 0.7 itself, not a rounded blend.
    Frames(1);
    EXPECT_EQ(v, 0.7f) << "the end value is exact";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    Tween::Float(0.0f, 10.0f, 1.0f, [&](float x) { v = x; });
    Frames(5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5; a linear default would
    // give 5.
    EXPECT_NEAR(v, 7.5f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    float v = -1.0f;
    int done = 0;
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.3f).OnComplete([&] {
        ++done;
    });
    Frames(2);
    // Still the marker value from the declaration: the setter is not called at all during the
    // delay.
    EXPECT_EQ(v, -1.0f);
    Frames(1);
    EXPECT_EQ(v, 0.0f) << "the start value shows when the delay is over";
    Frames(4);  // 0.7 s: 0.4 s in
    // 0.4 s of a 0.5 s tween is 0.8; the next frame reaches 0.3 + 0.5 = 0.8 s and ends it.
    EXPECT_NEAR(v, 0.8f, 1e-4f);
    Frames(1);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RealTimeTweenRunsWhilePausedGameTimeTweenWaits) {
    float real = 0.0f, game = 0.0f;
    bool realDone = false, gameDone = false;
    // SetUpdate(true) puts this tween on unscaled time; the one below keeps the default and
    // follows the time scale.
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float x) { real = x; }).SetUpdate(true).OnComplete([&] { realDone = true; });
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float x) { game = x; }).OnComplete([&] { gameDone = true; });
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(game, 0.0f);
    // The waiting tween kept its full 0.5 s, so five normal frames now complete it.
    Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_TRUE(gameDone);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsRunUntilKilled) {
    float v = 0.0f;
    int done = 0;
    Tween::Float(0.0f, 1.0f, 0.25f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    // 0.25, 0.125 and 0.0625 are exact in binary, so loop ends fall exactly on frames. This step
    // uses up the forward loop; the next covers half of the way back, hence 0.5.
    engine.Step(0.25f);
    engine.Step(0.125f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    engine.Step(0.125f);
    EXPECT_EQ(v, 0.0f) << "an even number of yoyo loops ends where it began";
    EXPECT_EQ(done, 1);

    float blink = 1.0f;
    int blinkDone = 0;
    Tween forever = Tween::Alpha(1.0f, 0.0f, 0.25f, [&](float a) { blink = a; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++blinkDone; });
    // 40 * 0.0625 s = 2.5 s, or ten loops of 0.25 s. An even count brings the yoyo back to its
    // start value, 1.
    for (int i = 0; i < 40; ++i) engine.Step(0.0625f);  // 10 loops
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(blink, 1.0f, 1e-5f);
    // Without the complete flag a kill raises no callback, so blinkDone stays 0.
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
    EXPECT_EQ(blinkDone, 0);
}

TEST_F(TweenTest, KillingByTargetStopsOnlyThatTargetsTweensWithoutCallbacks) {
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    int aDone = 0, bDone = 0;
    float av = 0.0f, bv = 0.0f;
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float x) { av = x; }).SetTarget(a).OnComplete([&] { ++aDone; });
    // No SetTarget here: a tween on a transform already counts for its object, which is why the
    // kill below returns 2.
    Tween::Scale(a->transform(), 3.0f, 1.0f).OnComplete([&] { ++aDone; });
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float x) { bv = x; }).SetTarget(b).OnComplete([&] { ++bDone; });
    Frames(3);
    EXPECT_TRUE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::KillTarget(a), 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    const float frozen = av;
    // Long enough for b's tween to finish its 1 s, which shows that the kill left it alone.
    Frames(10);
    EXPECT_EQ(av, frozen);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(bv, 1.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* o = engine.CreateObject("o");
    int done = 0;
    Tween t = Tween::Move(o->transform(), {4, 0, 0}, 2.0f).SetId("slide").OnComplete([&] { ++done; });
    Frames(2);
    // The true flag writes the end position and runs OnComplete before the tween goes, though just
    // 0.2 s of 2 s have passed.
    EXPECT_EQ(Tween::KillById("slide", true), 1);
    EXPECT_EQ(o->transform().position(), Vec3(4, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // already over: nothing more
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    struct Fader : Behaviour {
        float alpha = 1.0f;
    };
    GameObject* o = engine.CreateObject("panel");
    Fader* f = o->AddComponent<Fader>();
    int done = 0;
    // The setter holds a bare pointer to the component. SetTarget ties the tween to it, so the
    // setter is not called once the component is freed.
    Tween::Alpha(1.0f, 0.0f, 1.0f, [f](float a) { f->alpha = a; }).SetTarget(f).OnComplete([&] { ++done; });
    Tween::PunchScale(o->transform(), Vec3{0.5f}, 1.0f).OnComplete([&] { ++done; });
    Frames(3);
    Object::Destroy(o);
    Frames(10);  // the object is freed after the first of these: nothing may touch it
    EXPECT_EQ(done, 0);
    // Dead tweens must leave the system's list, not merely be skipped.
    EXPECT_EQ(engine.GetSystem<TweenSystem>()->activeCount(), 0u);
}

TEST_F(TweenTest, PunchAndShakeReturnToTheOriginalScale) {
    GameObject* p = engine.CreateObject("punch");
    GameObject* s = engine.CreateObject("shake");
    p->transform().SetLocalScale({2, 2, 2});
    s->transform().SetLocalScale({1, 3, 1});
    Tween::PunchScale(p->transform(), Vec3{0.4f}, 0.5f);
    Tween::ShakeScale(s->transform(), 0.3f, 0.5f);
    float punchMax = 0.0f, shakeMoved = 0.0f;
    // Nine steps reach 0.45 s and stay short of the 0.5 s end, so the peaks are taken in
    // mid-motion; the step after the loop finishes both tweens.
    for (int i = 0; i < 9; ++i) {
        engine.Step(0.05f);
        punchMax = std::max(punchMax, std::abs(p->transform().localScale().x - 2.0f));
        shakeMoved = std::max(shakeMoved, glm::length(s->transform().localScale() - Vec3(1, 3, 1)));
    }
    EXPECT_GT(punchMax, 0.1f);
    EXPECT_GT(shakeMoved, 0.01f);
    // Each axis may move by up to 0.3, so the offset is at most 0.3 * sqrt(3), about 0.52 in
    // length.
    EXPECT_LE(shakeMoved, glm::length(Vec3{0.3f}) + 1e-4f);
    engine.Step(0.05f);
    // Exact equality: the original scale is put back, with no rounding left over from the motion.
    EXPECT_EQ(p->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(s->transform().localScale(), Vec3(1, 3, 1));
}

TEST_F(TweenTest, TransformTweensStartFromWhereTheObjectIsWhenTheyBegin) {
    GameObject* o = engine.CreateObject("o");
    Tween::LocalMove(o->transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2);
    o->transform().SetLocalPosition({0, 0, 5});  // moved during the delay
    Frames(8);                                   // 0.5 s into the move
    // The start is read when the delay ends, so the move runs from 5 to 10 and is at 7.5 half way.
    // A start read at creation would give 5.
    EXPECT_NEAR(o->transform().localPosition().z, 7.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, 0, 10));
}

TEST_F(TweenTest, ChainedTweensAddUpExactly) {
    std::vector<int> order;
    float v = 0.0f;
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).OnComplete([&] {
        order.push_back(static_cast<int>(Time::frameCount()));
        // Starts a tween from inside a completion callback, so the system must accept new tweens
        // while it is updating.
        Tween::Float(1.0f, 2.0f, 0.5f, [&](float x) { v = x; }).OnComplete([&] {
            order.push_back(static_cast<int>(Time::frameCount()));
        });
    });
    Frames(12);
    // The first ends on frame 5 and the second runs over frames 6 to 10. Losing a frame at the
    // hand-over would give 11.
    EXPECT_EQ(order, (std::vector<int>{5, 10}));
    EXPECT_EQ(v, 2.0f);
}

TEST_F(TweenTest, AlphaOfAColourKeepsItsHue) {
    Vec4 colour{0.2f, 0.4f, 0.6f, 0.0f};
    Tween::Alpha([&] { return colour; }, [&](const Vec4& c) { colour = c; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // 0.2 s of 0.5 s is 0.4 of the way from alpha 0 to 1.
    EXPECT_NEAR(colour.a, 0.4f, 1e-5f);
    colour.r = 0.9f;  // someone else changes the colour meanwhile
    Frames(3);
    // Red stays 0.9 because the colour is fetched anew for later writes and just its alpha is
    // replaced; a copy kept from the start would bring back 0.2.
    EXPECT_EQ(colour, Vec4(0.9f, 0.4f, 0.6f, 1.0f));
}

TEST_F(TweenTest, UntargetedTweensEndWithTheScene) {
    SceneManager::Register("TweenScene", [](Engine&) {});
    GameObject* kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(kept);
    float loose = 0.0f;
    // Has no target, so it belongs to the scene and stops when another is loaded. The scale tween
    // below follows its object, which survives the load.
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float x) { loose = x; });
    Tween::Scale(kept->transform(), 2.0f, 1.0f);
    Frames(2);
    engine.LoadSceneNow("TweenScene");
    const float at = loose;
    Frames(10);
    EXPECT_EQ(loose, at);
    EXPECT_EQ(kept->transform().localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, DelayedCallCanRunOnRealTime) {
    int called = 0;
    Tween::DelayedCall(0.3f, [&] { ++called; }).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(called, 0);
    // The third step brings real time to 0.3 s; game time is still 0, so a call on scaled time
    // would not have run.
    Frames(1);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace wk
