// TweenState: one running tween as the TweenSystem keeps it (private to engine/tween).
// Lives from Tween::Xxx() until it completes or is killed; handles watch it weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace wk::detail {

struct TweenState {
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;

    const Object* target = nullptr;
    std::weak_ptr<void> targetLife;
    std::string id;

    std::function<void()> onStart;     // captures start values (transform tweens)
    std::function<void(float)> apply;  // eased progress of the current loop
    std::function<void()> onComplete;

    double elapsed = 0.0;
    bool started = false;
    bool done = false;  // completed or killed; dropped at the end of the tick

    bool TargetAlive() const { return !target || (!targetLife.expired() && target->IsAlive()); }
};

}  // namespace wk::detail
