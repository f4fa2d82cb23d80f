// TweenSystem: runs the engine's tweens after Update each frame (see Tween.h). One per
// engine; Of() adds it the first time a tween is made. Adding it at start-up with the
// other systems is better still: a system added while the engine is walking its systems
// (from a physics or visibility callback) is not safe.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace wk {

namespace detail {
struct TweenState;
}

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    static TweenSystem& Of(Engine& engine);

    void AfterUpdate(float dt) override;
    void OnSceneUnloaded() override;

    // Tweens not yet completed or killed.
    std::size_t activeCount() const;

    // For Tween: adopts a new tween; kills matching tweens and says how many.
    void Add(std::shared_ptr<detail::TweenState> tween);
    int Kill(const std::function<bool(const detail::TweenState&)>& match, bool complete);
    bool Any(const std::function<bool(const detail::TweenState&)>& match) const;

    // Ends one tween: with complete, applies the end value and calls OnComplete.
    static void Finish(detail::TweenState& t, bool complete);

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    bool ticking_ = false;
};

}  // namespace wk
