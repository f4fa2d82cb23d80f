/*
 * Exercises an event whose handler list changes while it is being raised, and connections that
 * outlive their event. The handlers subscribe, disconnect or raise again from inside a call, and
 * counters or a list of seen values show which of them ran. They capture these by reference, so
 * everything a handler touches is declared before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace wk {
namespace {

TEST(EventTest, HandlersAddedDuringARaiseWaitForTheNextOne) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) {
        seen.push_back(v);
        // The guard adds the second handler just once. Raise(2) then runs both in subscription
        // order, giving 2 and 100 + 2.
        if (v == 1) e.Subscribe([&](int w) { seen.push_back(100 + w); });
    });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

TEST(EventTest, AHandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    int a = 0, b = 0;
    // Declared ahead of its assignment because the first handler, subscribed earlier, has to
    // capture it.
    Connection cb;
    e.Subscribe([&] {
        ++a;
        cb.Disconnect();  // removes the next handler before it runs
    });
    cb = e.Subscribe([&] { ++b; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(EventTest, OneShotHandlerRemovesItselfBeforeActing) {
    Event<int> e;
    int calls = 0;
    Connection self;
    self = e.Subscribe([&](int) {
        // Disconnecting has to come first, or the nested raise below could call this handler again
        // and recurse without end.
        self.Disconnect();
        ++calls;
        e.Raise(0);  // re-raising from inside must not reach it again
    });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(calls, 1);
    int once = 0;
    e.SubscribeOnce([&](int) { ++once; });
    e.Raise(3);
    e.Raise(4);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, ScopedConnectionAndDeadEventAreSafe) {
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    {
        ScopedConnection c = e->Subscribe([&] { ++calls; });
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(calls, 1);
    Connection late = e->Subscribe([&] { ++calls; });
    e.reset();
    EXPECT_FALSE(late.Connected());
    late.Disconnect();  // the event is gone: nothing to do, no crash
}

}  // namespace
}  // namespace wk
