/*
 * Keeps lists of the enabled Animators and Animations and advances them by index, animators first.
 * Each component's system_ pointer mirrors its membership: Register sets it, Unregister and the
 * destructor clear it. Removal during a pass only empties a slot, and the lists are compacted once
 * both loops are done.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {

// Clears the back pointers so that a component disabled later doesn't call Unregister on a
// destroyed system.
AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
    for (Animation* a : animations_)
        if (a) a->system_ = nullptr;
}

void AnimationSystem::ReportMissing() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::Warning(
        "an Animator or Animation was enabled but the engine has no AnimationSystem; add one with "
        "engine.AddSystem(std::make_unique<wk::AnimationSystem>())");
}

void AnimationSystem::Register(Animator* a) {
    if (a->system_ == this) return;
    a->system_ = this;
    animators_.push_back(a);
}

void AnimationSystem::Unregister(Animator* a) {
    if (a->system_ != this) return;
    a->system_ = nullptr;
    // Erasing here would shift later entries under a running AfterUpdate loop and make it skip
    // one.
    std::replace(animators_.begin(), animators_.end(), a, static_cast<Animator*>(nullptr));
    dirty_ = true;
}

void AnimationSystem::Register(Animation* a) {
    if (a->system_ == this) return;
    a->system_ = this;
    animations_.push_back(a);
}

void AnimationSystem::Unregister(Animation* a) {
    if (a->system_ != this) return;
    a->system_ = nullptr;
    std::replace(animations_.begin(), animations_.end(), a, static_cast<Animation*>(nullptr));
    dirty_ = true;
}

int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}
int AnimationSystem::animationCount() const {
    return static_cast<int>(std::count_if(animations_.begin(), animations_.end(), [](Animation* a) { return a; }));
}

void AnimationSystem::AdoptExisting() {
    // Set before the engine check, so the search is tried once only. Register ignores components
    // that are already listed.
    adopted_ = true;
    if (!engine_) return;
    for (Animator* a : engine_->FindObjectsOfType<Animator>())
        if (a->isActiveAndEnabled()) Register(a);
    for (Animation* a : engine_->FindObjectsOfType<Animation>())
        if (a->isActiveAndEnabled()) Register(a);
}

void AnimationSystem::AfterUpdate(float dt) {
    if (!adopted_) AdoptExisting();
    const float unscaled = Time::unscaledDeltaTime();
    // Components registered by a handler during this pass start next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a) a->Advance(a->updateUnscaled() ? unscaled : dt);
    }
    // Read after the animators have run, so an Animation enabled by an animator's event still
    // advances this frame.
    const std::size_t m = animations_.size();
    for (std::size_t i = 0; i < m; ++i)
        if (Animation* a = animations_[i]) a->Advance(dt);
    if (dirty_) {
        std::erase(animators_, nullptr);
        std::erase(animations_, nullptr);
        dirty_ = false;
    }
}

}  // namespace wk
