// Input state: per-frame edges of keys and buttons, touches' phases, typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Feeds raw events through the static Input functions, runs frames with engine.Step and reads the
// resulting state back. What is fed between two steps becomes visible in the next one, and edges,
// text and wheel movement are gone again one step later. Key frames are sampled from a Behaviour's
// Update where the whole sequence matters; the other tests read after Step returns. The last two
// tests do without this fixture: one checks the key names, the other an engine that has no
// InputSystem.
class InputTest : public ::testing::Test {
protected:
    // Must stay declared before input, whose initializer calls AddSystem on it: members are built
    // in declaration order.
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
};

TEST_F(InputTest, KeyGoesDownForExactlyOneFrame) {
    struct Seen {
        bool held, down, up;
    };
    // Takes one sample per Update, so the length of frames is also the number of frames run.
    struct Probe : Behaviour {
        std::vector<Seen> frames;
        void Update() override {
            frames.push_back({Input::GetKey(Key::Space), Input::GetKeyDown(Key::Space), Input::GetKeyUp(Key::Space)});
        }
    };
    auto* probe = engine.CreateObject("probe")->AddComponent<Probe>();
    Input::FeedKey(Key::Space, true);
    engine.Step(0.02f);
    Input::FeedKey(Key::Space, true);  // auto-repeat from the window: not a new press
    engine.Step(0.02f);
    engine.Step(0.02f);
    Input::FeedKey(Key::Space, false);
    engine.Step(0.02f);
    engine.Step(0.02f);
    const std::vector<Seen>& f = probe->frames;
    // Stops the test here if a frame is missing, because the loop below indexes f[0] to f[4].
    ASSERT_EQ(f.size(), 5u);
    // Held is true in frames 0 to 2, down only in frame 0 despite the repeat fed before frame 1,
    // and up only in frame 3, where held is already false.
    const Seen expect[] = {
        {true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f[i].held, expect[i].held) << "frame " << i;
        EXPECT_EQ(f[i].down, expect[i].down) << "frame " << i;
        EXPECT_EQ(f[i].up, expect[i].up) << "frame " << i;
    }
}

// Both events arrive before one step, so the key ends up not held. The edges must still be
// reported, or a tap shorter than a frame would be lost.
TEST_F(InputTest, TapBetweenFramesIsStillSeenDownAndUp) {
    Input::FeedKey(Key::J, true);
    Input::FeedKey(Key::J, false);
    Input::FeedMouseButton(1, true);
    Input::FeedMouseButton(1, false);
    engine.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(Key::J));
    EXPECT_TRUE(Input::GetKeyUp(Key::J));
    EXPECT_FALSE(Input::GetKey(Key::J));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    engine.Step(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(Key::J));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNext) {
    struct Feeder : Behaviour {
        void Update() override {
            // The first Step counts as frame 1, so the key is fed once, after that frame's input
            // has been settled.
            if (Time::frameCount() == 1) Input::FeedKey(Key::E, true);
        }
    };
    engine.CreateObject("feeder")->AddComponent<Feeder>();
    engine.Step(0.02f);
    EXPECT_FALSE(Input::GetKey(Key::E));
    engine.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
}

TEST_F(InputTest, TouchesStepThroughTheirPhases) {
    Input::FeedTouch(3, TouchPhase::Began, {10, 10});
    engine.Step(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves in one frame merge into one. The delta runs from the previous frame's position:
    // (20, 12) - (10, 10) = (10, 2), not the (5, 2) of the last move alone.
    Input::FeedTouch(3, TouchPhase::Moved, {15, 10});
    Input::FeedTouch(3, TouchPhase::Moved, {20, 12});
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 2));
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 12));
    // An ended touch stays listed for one frame so that its end can be seen; the step after that
    // removes it.
    Input::FeedTouch(3, TouchPhase::Ended, {20, 12});
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: logged, default touch
}

// Six feeds give five events. The first move yields none, but its position is remembered and used
// by the press that follows.
TEST_F(InputTest, PointerEventsKeepArrivalOrderAndTheMouseIsMinusOne) {
    Input::FeedMouseMove({5, 5});  // not pressed: no pointer event
    Input::FeedMouseButton(0, true);
    Input::FeedMouseMove({8, 9});
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    Input::FeedMouseButton(0, false);
    Input::FeedMouseWheel({0, -2});
    engine.Step(0.02f);
    const auto& e = Input::pointerEvents();
    ASSERT_EQ(e.size(), 5u);
    using K = PointerInput::Kind;
    EXPECT_EQ(e[0].kind, K::Down);
    EXPECT_EQ(e[0].pointerId, -1);
    EXPECT_EQ(e[0].position, Vec2(5, 5));
    EXPECT_EQ(e[1].kind, K::Move);
    EXPECT_EQ(e[2].kind, K::Down);
    EXPECT_EQ(e[2].pointerId, 0);
    EXPECT_EQ(e[3].kind, K::Up);
    // Button feeds carry no position, so the release takes the mouse's last one, (8, 9). The touch
    // at (100, 100) in between does not disturb it.
    EXPECT_EQ(e[3].position, Vec2(8, 9));
    EXPECT_EQ(e[4].kind, K::Scroll);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, -2));
    engine.Step(0.02f);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
}

TEST_F(InputTest, TextLastsOneFrameAndFocusLossReleasesEverything) {
    Input::FeedText("狼");
    Input::FeedText("王");
    Input::FeedKey(Key::W, true);
    Input::FeedTouch(1, TouchPhase::Began, {1, 1});
    engine.Step(0.02f);
    EXPECT_EQ(Input::inputString(), "狼王");
    // No release is fed for W or the touch. Losing focus must supply both: an up edge for the key,
    // and Canceled rather than Ended for the touch, which is still listed for this frame.
    Input::FeedFocusLost();
    engine.Step(0.02f);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputNamesTest, KeyNamesRoundTrip) {
    // The round trip also proves the names distinct: if two keys shared a name, one of them would
    // come back as the other.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("Hyper"), Key::None);
}

// The static functions must cope with an engine that has no InputSystem: the feed is dropped and
// reads give false or 0.
TEST(InputWithoutSystemTest, ReadsNothingAndFeedingIsHarmless) {
    Engine engine;
    Input::FeedKey(Key::A, true);
    engine.Step(0.02f);
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace wk
