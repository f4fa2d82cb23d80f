/*
 * Sorts measured frames into world and empty samples and reduces each set to a median and a 95th
 * percentile. Record is called once after each drawn frame and files it under the kind
 * nextFrameEmpty announced, then decides the kind of the next. Processor times are summed only for
 * frames whose time was kept, so the sample counts serve as divisors for the means.
 */
#include "engine/render/FrameBench.h"

#include <algorithm>
#include <cmath>

namespace wk {

FrameTimes FrameTimes::Of(std::vector<double> s) {
    FrameTimes f;
    if (s.empty()) return f;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    f.medianMs = n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
    // Nearest rank counts from 1: for 30 samples 28.5 rounds up to 29, which is s[28].
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    f.p95Ms = s[std::clamp<std::size_t>(rank, 1, n) - 1];
    return f;
}

FrameBench::FrameBench(int frames, Measure measure, int blockFrames, int settleFrames, int warmupFrames)
    : frames_(std::max(frames, 1)),
      measure_(measure),
      block_(std::max(blockFrames, settleFrames + 1)),
      settle_(std::max(settleFrames, 0)),
      warmup_(std::max(warmupFrames, 0)),
      empty_(measure == Measure::EmptyOnly) {}

bool FrameBench::done() const {
    const auto n = static_cast<std::size_t>(frames_);
    switch (measure_) {
        case Measure::WorldOnly: return world_.size() >= n;
        case Measure::EmptyOnly: return empty_ms_.size() >= n;
        case Measure::Both: return world_.size() >= n && empty_ms_.size() >= n;
    }
    return true;
}

FrameCpu FrameBench::MeanOf(const FrameCpu& sum, std::size_t n) {
    if (n == 0) return {};
    const auto k = static_cast<double>(n);
    return {sum.gameMs / k, sum.driverMs / k};
}

void FrameBench::Record(double ms, FrameCpu cpu) {
    if (done()) return;
    if (warmup_ > 0) {
        --warmup_;
        return;
    }
    std::vector<double>& into = empty_ ? empty_ms_ : world_;
    // The counter advances for uncounted frames too. With blocks of 30 and 3 settling frames, 27
    // are kept per block.
    if (inBlock_++ >= settle_ && into.size() < static_cast<std::size_t>(frames_)) {
        into.push_back(ms);
        FrameCpu& sum = empty_ ? emptyCpu_ : worldCpu_;
        sum.gameMs += cpu.gameMs;
        sum.driverMs += cpu.driverMs;
    }
    if (measure_ != Measure::Both) return;
    // Switch at the end of a block, or as soon as this kind has all its frames.
    if (inBlock_ >= block_ || into.size() >= static_cast<std::size_t>(frames_)) {
        const std::vector<double>& other = empty_ ? world_ : empty_ms_;
        // Once the other kind is full the current one simply runs on, without settling again.
        if (other.size() < static_cast<std::size_t>(frames_)) {
            empty_ = !empty_;
            inBlock_ = 0;
        }
    }
}

double FrameBench::ratio() const {
    if (measure_ != Measure::Both || world_.empty() || empty_ms_.empty()) return 0.0;
    const double e = empty().medianMs;
    return e > 0.0 ? world().medianMs / e : 0.0;
}

}  // namespace wk
