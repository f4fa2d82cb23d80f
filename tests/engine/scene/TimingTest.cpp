// Delayed calls by name and timed sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> log;
    // Adds the frame number to each entry, as in "start@1", so one comparison checks both the
    // order and the timing.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

class TimingTest : public ::testing::Test {
protected:
    Host* MakeHost() { return engine.CreateObject("host")->AddComponent<Host>(); }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    Engine engine;
};

TEST_F(TimingTest, InvokeOnceAndRepeatingAndCancelByName) {
    Host* h = MakeHost();
    int once = 0, repeat = 0, other = 0;
    h->Invoke("Once", 0.25f, [&] { ++once; });
    h->InvokeRepeating("Tick", 0.0f, 0.2f, [&] { ++repeat; });
    h->Invoke("Other", 0.5f, [&] { ++other; });
    // A call counts as pending from the moment it is scheduled, before any frame has run.
    EXPECT_TRUE(h->IsInvoking("Tick"));
    Run(3);  // t = 0.3
    // Due at 0.25 s, so it fires in the third frame, the first to reach that time.
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 2);  // at 0.0 (first frame) and 0.2
    EXPECT_FALSE(h->IsInvoking("Once"));
    // Cancels by name only; "Other" stays scheduled and fires at 0.5 s during the next run.
    h->CancelInvoke("Tick");
    EXPECT_FALSE(h->IsInvoking("Tick"));
    EXPECT_TRUE(h->IsInvoking("Other"));
    Run(5);
    EXPECT_EQ(repeat, 2);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(h->IsInvoking());
}

TEST_F(TimingTest, CancelAllAndSelfCancellingRepeat) {
    Host* h = MakeHost();
    int a = 0, b = 0;
    h->Invoke("A", 0.1f, [&] { ++a; });
    h->Invoke("B", 0.1f, [&] { ++b; });
    h->CancelInvoke();
    Run(3);
    EXPECT_EQ(a + b, 0);
    int n = 0;
    h->InvokeRepeating("R", 0.0f, 0.1f, [&] {
        // Cancels the repeat from inside its own callback. The remaining frames must not call it
        // again, so n stays at 3.
        if (++n == 3) h->CancelInvoke("R");
    });
    Run(10);
    EXPECT_EQ(n, 3);
}

TEST_F(TimingTest, InvokesWaitWhileTimeScaleIsZeroAndSurviveDeactivation) {
    Host* h = MakeHost();
    int fired = 0;
    h->Invoke("Later", 0.3f, [&] { ++fired; });
    Time::SetTimeScale(0.0f);
    // Ten frames at scale 0 add no game time, so the full 0.3 s is still to wait afterwards.
    Run(10);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1.0f);
    h->gameObject().SetActive(false);  // delayed calls keep running on inactive objects
    Run(4);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimingTest, DestroyingTheOwnerDropsItsCallsAndSequences) {
    Host* h = MakeHost();
    int fired = 0, resumed = 0;
    h->Invoke("Later", 0.3f, [&] { ++fired; });
    // The counter is a parameter, not a capture. Parameters live in the coroutine's own frame,
    // while captures live in this temporary lambda, which is gone before the sequence resumes.
    h->StartSequence([](int& r) -> Sequence {
        co_await WaitSeconds{0.2f};
        ++r;
    }(resumed));
    Object::Destroy(&h->gameObject());
    Run(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(resumed, 0);
    // Shows that the entries are removed from both systems, not merely kept from firing.
    EXPECT_EQ(engine.invokes().Count(), 0u);
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// Uses each kind of wait once. The code before the first co_await runs inside StartSequence; each
// later part runs in the frame that ends the wait before it.
Sequence Steps(Host* h) {
    h->Note("start");
    co_await WaitSeconds{0.25f};
    h->Note("game");
    co_await WaitRealSeconds{0.25f};
    h->Note("real");
    co_await NextFrame{};
    h->Note("next");
}

TEST_F(TimingTest, SequenceRunsToFirstWaitAtOnceThenResumesAfterUpdate) {
    Host* h = MakeHost();
    engine.Step(0.1f);  // frame 1
    h->StartSequence(Steps(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"start@1"}));
    Run(6);  // frames 2..7: 0.25 game seconds from t 0.1, then 0.25 real seconds from t 0.4
    // The game wait is due at 0.1 + 0.25 = 0.35 s and ends in frame 4, at 0.4 s. The real wait
    // starts there, is due at 0.65 s and ends in frame 7.
    EXPECT_EQ(h->log, (std::vector<std::string>{"start@1", "game@4", "real@7"}));
    Run(1);
    EXPECT_EQ(h->log.back(), "next@8");
}

TEST_F(TimingTest, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
    Host* h = MakeHost();
    int game = 0, real = 0;
    h->StartSequence([](int& n) -> Sequence {
        co_await WaitSeconds{0.1f};
        ++n;
    }(game));
    h->StartSequence([](int& n) -> Sequence {
        co_await WaitRealSeconds{0.3f};
        ++n;
    }(real));
    // Set after both sequences have begun waiting, so the scale acts on waits already under way.
    Time::SetTimeScale(0.0f);
    Run(5);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(TimingTest, DeactivatingStopsSequencesButDisablingDoesNot) {
    Host* h = MakeHost();
    int ticks = 0;
    // Has no end of its own, so any stop in the count comes from the engine. The lambda has a name
    // and takes the counter by reference, which keeps both valid while the sequence runs.
    auto loop = [](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    const SequenceId id = h->StartSequence(loop(ticks));
    h->SetEnabled(false);
    Run(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h->IsSequenceRunning(id));
    h->gameObject().SetActive(false);
    // No Step comes between, so deactivating stops the sequence at once. Activating the object
    // again does not bring it back: ticks stays at 2.
    EXPECT_FALSE(h->IsSequenceRunning(id));
    h->gameObject().SetActive(true);
    Run(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimingTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    Host* h = MakeHost();
    auto child = [](Host* host) -> Sequence {
        host->Note("child-in");
        co_await WaitSeconds{0.15f};
        host->Note("child-out");
    };
    auto parent = [child](Host* host) -> Sequence {
        co_await child(host);
        host->Note("parent");
    };
    h->StartSequence(parent(h));
    Run(3);
    // The child runs to its first wait before any frame, hence @0. Its 0.15 s end in frame 2, and
    // the parent goes on in that same frame.
    EXPECT_EQ(h->log, (std::vector<std::string>{"child-in@0", "child-out@2", "parent@2"}));
}

TEST_F(TimingTest, ASequenceThatDeactivatesItsOwnObjectStopsCleanly) {
    Host* h = MakeHost();
    int after = 0;
    // Counts the destruction of a coroutine's local variables, which shows that the stopped
    // sequence's frame is released, and only once.
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyedLocals = 0;
    h->StartSequence([](Host* host, int& a, int& d) -> Sequence {
        Probe p{&d};
        co_await NextFrame{};
        // The sequence is still running when it is stopped. It carries on to the next co_await and
        // is not resumed from there.
        host->gameObject().SetActive(false);  // stops this very sequence
        co_await NextFrame{};
        ++a;
    }(h, after, destroyedLocals));
    Run(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(destroyedLocals, 1);
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

}  // namespace
}  // namespace wk
