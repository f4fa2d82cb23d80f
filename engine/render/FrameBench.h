// FrameBench: the frame-time benchmark's bookkeeping, apart from the window loop so it can
// be checked frame by frame. By default it measures the drawn world and the empty frame
// (clear and present only) in the same run, in alternating blocks, so that a shared
// machine's load falls on both alike; the ratio of the two medians is the figure to watch.
// The first frames after a switch are not counted (the renderer reallocates its targets
// and the driver settles), nor the warm-up frames at the start (meshes upload, the font is
// built).
#pragma once

#include <cstddef>
#include <vector>

namespace wk {

struct FrameTimes {
    double medianMs = 0.0;
    double p95Ms = 0.0;
    // Median and 95th percentile (nearest rank) of the samples.
    static FrameTimes Of(std::vector<double> samplesMs);
};

// Processor time per frame: the game's thread, and the rest of the process (the driver's
// threads), as means over the counted frames.
struct FrameCpu {
    double gameMs = 0.0;
    double driverMs = 0.0;
};

class FrameBench {
public:
    enum class Measure { Both, WorldOnly, EmptyOnly };

    // `frames` counted frames of each measured kind.
    FrameBench(int frames, Measure measure, int blockFrames = 30, int settleFrames = 3, int warmupFrames = 10);

    // Whether the coming frame is to be drawn empty.
    bool nextFrameEmpty() const { return empty_; }
    // The time of the frame just drawn (the kind nextFrameEmpty said), and the processor
    // time it took.
    void Record(double ms, FrameCpu cpu = {});
    bool done() const;

    int frames() const { return frames_; }
    Measure measure() const { return measure_; }
    FrameTimes world() const { return FrameTimes::Of(world_); }
    FrameTimes empty() const { return FrameTimes::Of(empty_ms_); }
    FrameCpu worldCpu() const { return MeanOf(worldCpu_, world_.size()); }
    FrameCpu emptyCpu() const { return MeanOf(emptyCpu_, empty_ms_.size()); }
    // World median over empty median; 0 unless both were measured.
    double ratio() const;

private:
    int frames_;
    Measure measure_;
    int block_, settle_, warmup_;
    bool empty_;
    int inBlock_ = 0;  // frames drawn in the current block, settling ones included
    std::vector<double> world_, empty_ms_;
    FrameCpu worldCpu_, emptyCpu_;  // sums over the counted frames
    static FrameCpu MeanOf(const FrameCpu& sum, std::size_t n);
};

}  // namespace wk
