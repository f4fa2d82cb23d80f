// Animation: the legacy clip player — clips by name, Play/Stop, IsPlaying and the current
// clip time. Used by simple props and effects (a chest lid, a spinning pick-up) that
// need no state machine. Advanced by the AnimationSystem on game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class AnimationSystem;

class Animation : public Behaviour {
public:
    Animation() = default;
    ~Animation() override;

    // Adds or replaces a clip. The first clip added is the default clip.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Starts a clip from its beginning; false (and a log line) when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    void Stop(std::string_view clipName);
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;

    // The playing clip's name (empty when stopped) and its time in seconds within the clip.
    const std::string& clipName() const;
    float time() const;
    void SetTime(float seconds);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

    void Advance(float dt);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    int Find(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    double elapsed_ = 0.0;  // seconds since Play, before wrapping
    bool advanced_ = false;
    float speed_ = 1.0f;
    bool playAutomatically_ = true;
    AnimationSystem* system_ = nullptr;
};

}  // namespace wk
