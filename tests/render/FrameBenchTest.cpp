// The frame benchmark's bookkeeping: which frames are drawn empty, which are counted, and
// the figures it reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FrameBench.h"

namespace wk {
namespace {

constexpr double kWorldMs = 10.0, kEmptyMs = 4.0, kUncountedMs = 1000.0;
constexpr FrameCpu kWorldCpu{6.0, 12.0}, kEmptyCpu{2.0, 5.0}, kUncountedCpu{1000.0, 1000.0};

// Runs the bench to its end. Frames it must not count (warm-up, the settling frames after
// a switch) take kUncountedMs, so counting one shows in the 95th percentile. Returns the
// kinds drawn, 'w' or 'e' per frame.
std::string RunToEnd(FrameBench& b, int warmup, int settle) {
    std::string kinds;
    int sinceSwitch = 0;
    bool last = b.nextFrameEmpty();
    while (!b.done() && kinds.size() < 10000) {
        const bool empty = b.nextFrameEmpty();
        if (empty != last) sinceSwitch = 0;
        last = empty;
        const int n = static_cast<int>(kinds.size());
        const bool counted = n >= warmup && sinceSwitch >= settle && !(n - warmup < settle);
        b.Record(counted ? (empty ? kEmptyMs : kWorldMs) : kUncountedMs,
                 counted ? (empty ? kEmptyCpu : kWorldCpu) : kUncountedCpu);
        kinds += empty ? 'e' : 'w';
        ++sinceSwitch;
    }
    return kinds;
}

TEST(FrameBenchTest, MeasuresBothKindsInAlternatingBlocksAndCountsOnlySettledFrames) {
    struct Case {
        int frames, block, settle, warmup;
        const char* kinds;
    };
    const Case cases[] = {
        // 2 warm-up, then blocks of 4 with the first frame of each not counted; the world
        // has its 5 frames after two blocks (3 + 2 of the third), the empty kind ends it.
        {5, 4, 1, 2,
         "ww"
         "wwww"
         "eeee"
         "www"
         "eee"},
        {3, 5, 0, 0,
         "www"
         "eee"},
        {4, 3, 2, 1,
         "w"
         "www"
         "eee"
         "www"
         "eee"
         "www"
         "eee"
         "www"
         "eee"},
    };
    for (const Case& c : cases) {
        FrameBench b(c.frames, FrameBench::Measure::Both, c.block, c.settle, c.warmup);
        EXPECT_FALSE(b.nextFrameEmpty()) << "the warm-up draws the world, so its meshes upload";
        const std::string kinds = RunToEnd(b, c.warmup, c.settle);
        EXPECT_EQ(kinds, c.kinds) << c.frames << " frames in blocks of " << c.block;
        EXPECT_TRUE(b.done());
        EXPECT_DOUBLE_EQ(b.world().medianMs, kWorldMs);
        EXPECT_DOUBLE_EQ(b.world().p95Ms, kWorldMs) << "an uncounted frame was counted";
        EXPECT_DOUBLE_EQ(b.empty().medianMs, kEmptyMs);
        EXPECT_DOUBLE_EQ(b.empty().p95Ms, kEmptyMs) << "an uncounted frame was counted";
        EXPECT_DOUBLE_EQ(b.ratio(), kWorldMs / kEmptyMs);
        // Processor time is the mean over the same counted frames, kept apart by kind.
        EXPECT_DOUBLE_EQ(b.worldCpu().gameMs, kWorldCpu.gameMs);
        EXPECT_DOUBLE_EQ(b.worldCpu().driverMs, kWorldCpu.driverMs);
        EXPECT_DOUBLE_EQ(b.emptyCpu().gameMs, kEmptyCpu.gameMs);
        EXPECT_DOUBLE_EQ(b.emptyCpu().driverMs, kEmptyCpu.driverMs);
    }
}

TEST(FrameBenchTest, OneKindRunsWithoutSwitchingAndHasNoRatio) {
    for (const auto measure : {FrameBench::Measure::WorldOnly, FrameBench::Measure::EmptyOnly}) {
        const bool empty = measure == FrameBench::Measure::EmptyOnly;
        FrameBench b(7, measure, 3, 1, 2);
        const std::string kinds = RunToEnd(b, 2, 1);
        // Warm-up and one settling frame, then the seven counted ones: no block ends it.
        EXPECT_EQ(kinds, std::string(10, empty ? 'e' : 'w'));
        EXPECT_DOUBLE_EQ((empty ? b.empty() : b.world()).p95Ms, empty ? kEmptyMs : kWorldMs);
        EXPECT_DOUBLE_EQ((empty ? b.world() : b.empty()).medianMs, 0.0);
        EXPECT_DOUBLE_EQ(b.ratio(), 0.0);
    }
}

TEST(FrameBenchTest, FramesAfterTheEndAreIgnored) {
    FrameBench b(2, FrameBench::Measure::Both, 2, 0, 0);
    RunToEnd(b, 0, 0);
    ASSERT_TRUE(b.done());
    b.Record(kUncountedMs);
    EXPECT_DOUBLE_EQ(b.world().p95Ms, kWorldMs);
    EXPECT_DOUBLE_EQ(b.empty().p95Ms, kEmptyMs);
}

}  // namespace
}  // namespace wk
