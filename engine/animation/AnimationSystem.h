// AnimationSystem: advances every enabled Animator and Animation once per frame, after
// Update (so game code's parameter changes in Update show in the same frame). Add one to
// the engine: engine.AddSystem(std::make_unique<AnimationSystem>()). Animators find it
// when they are enabled; ones enabled before it was added are picked up on its first frame.
#pragma once

#include <vector>

#include "engine/scene/EngineSystem.h"

namespace wk {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    ~AnimationSystem() override;

    void AfterUpdate(float dt) override;

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Register(Animation* animation);
    void Unregister(Animation* animation);

    int animatorCount() const;
    int animationCount() const;

    // One line per process when animation components run without a system.
    static void ReportMissing();

private:
    void AdoptExisting();

    // Slots are nulled on unregister and compacted after the frame's pass, so components
    // may be enabled, disabled or destroyed from inside event handlers.
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool adopted_ = false;
    bool dirty_ = false;
};

}  // namespace wk
