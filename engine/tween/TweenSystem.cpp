/*
 * Advances the engine's tweens once per frame and ends them. AfterUpdate steps each listed tween
 * through Advance, which waits out the delay, runs onStart once, then applies eased progress or
 * calls Finish. Ending a tween just sets its done flag; the entry is erased after the pass, so
 * callbacks can add or kill tweens while the list is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenState.h"

namespace wk {
namespace {

void Advance(detail::TweenState& t, float step) {
    if (!t.TargetAlive()) {
        t.done = true;
        return;
    }
    t.elapsed += step;
    // The small slacks absorb float deltas that sum to a hair under the mark.
    if (t.elapsed < t.delay - 1e-6) return;
    if (!t.started) {
        t.started = true;
        if (t.onStart) t.onStart();
        // onStart may itself have killed the tween or destroyed its target.
        if (t.done || !t.TargetAlive()) return;
    }
    const double run = std::max(0.0, t.elapsed - t.delay);
    const double d = t.duration;
    // Zero duration is tested first, which also keeps the divisions below from dividing by zero;
    // such a tween finishes even when set to loop for ever.
    if (d <= 0.0 || (t.loops > 0 && run >= d * t.loops - 1e-6)) {
        TweenSystem::Finish(t, true);
        return;
    }
    // k counts finished loops. With duration 1 and run 1.25, k is 1 and raw is 0.25; Yoyo turns
    // that into 0.75 before easing, so the way back retraces the same curve.
    const double k = std::floor(run / d);
    float raw = static_cast<float>((run - k * d) / d);
    if (t.loopType == LoopType::Yoyo && static_cast<long long>(k) % 2 == 1) raw = 1.0f - raw;
    if (t.apply) t.apply(Easing::Evaluate(t.ease, raw));
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::Add(std::shared_ptr<detail::TweenState> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::Finish(detail::TweenState& t, bool complete) {
    if (t.done) return;
    // Set before any callback runs, so a callback that kills this same tween returns at once
    // instead of completing it twice.
    t.done = true;
    if (!complete || !t.TargetAlive()) return;
    // A tween completed during its delay has not captured its start values yet.
    if (!t.started) {
        t.started = true;
        if (t.onStart) t.onStart();
    }
    if (t.apply && t.TargetAlive()) {
        // A Yoyo with 2 loops has last = 1 and ends back at the start; an endless one is treated
        // as ending its first loop, at the end value.
        const int last = t.loops > 0 ? t.loops - 1 : 0;
        const bool back = t.loopType == LoopType::Yoyo && last % 2 == 1;
        t.apply(back ? 0.0f : 1.0f);
    }
    if (t.onComplete && t.TargetAlive()) {
        auto call = t.onComplete;  // the callback may kill or replace tweens
        call();
    }
}

void TweenSystem::AfterUpdate(float dt) {
    ticking_ = true;
    const float real = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this pass sit past `n` and start next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenState> t = tweens_[i];  // keep it through its callbacks
        if (t->done) continue;
        Advance(*t, t->realTime ? real : dt);
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenState>& t) { return t->done; });
}

void TweenSystem::OnSceneUnloaded() {
    // Untargeted tweens would outlive whatever their setters reach into.
    Kill([](const detail::TweenState& t) { return !t.target || !t.TargetAlive(); }, false);
    // Erasing during a pass would shift entries under the loop in AfterUpdate, which does its own
    // erase afterwards.
    if (!ticking_) std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenState>& t) { return t->done; });
}

int TweenSystem::Kill(const std::function<bool(const detail::TweenState&)>& match, bool complete) {
    int count = 0;
    const std::size_t n = tweens_.size();
    // The first bound skips tweens added by callbacks; the second covers a list that shrank
    // meanwhile.
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenState> t = tweens_[i];
        if (t->done || !match(*t)) continue;
        Finish(*t, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::Any(const std::function<bool(const detail::TweenState&)>& match) const {
    for (const auto& t : tweens_)
        if (!t->done && match(*t)) return true;
    return false;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->done) ++n;
    return n;
}

}  // namespace wk
