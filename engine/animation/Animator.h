// Animator: plays an AnimatorController on a game object. Game code sets parameters and
// reads the current state; the AnimationSystem advances every enabled animator once per
// frame after Update, on game time (so a time scale of 0 freezes it) or, with
// updateUnscaled, on unscaled time. Animation events reach the object's behaviours as
// messages (Behaviour::OnMessage).
//
// Frame rules: the current state's time advances, the events it passed fire, then the
// transitions are checked (any-state ones first, then the state's own in the order they
// were added) and the first that holds is taken; a trigger it tests is consumed. During a
// crossfade the current state is already the destination and only any-state transitions
// may interrupt. A frame with a zero delta changes nothing (a paused game stays put).
// Disabling the animator keeps its state; it resumes where it stopped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class AnimationSystem;

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
    ~Animator() override;

    // Binding a controller resets the parameters to their defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. Unknown names and wrong types log once per controller and are ignored;
    // getters then return 0 / false.
    bool HasParameter(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set

    // Jumps to a state at once (restarting it if it is already playing), or fades into it.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void CrossFade(std::string_view stateName, float durationSeconds);

    // The current state; during a crossfade that is the destination.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    bool IsTag(std::string_view tag) const;
    float currentStateLength() const;  // seconds one pass takes at the state's speed
    float normalizedTime() const { return static_cast<float>(time_); }
    bool IsInTransition() const { return previous_ >= 0; }
    AnimatorPose pose() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    bool updateUnscaled() const { return updateUnscaled_; }
    void SetUpdateUnscaled(bool unscaled) { updateUnscaled_ = unscaled; }

    // Advances by one frame; the AnimationSystem calls it. Public for tools that drive an
    // animator without an engine frame (previews).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    int ParameterOf(std::string_view name, AnimatorParameterType type, const char* use) const;
    void EnsureValues() const;
    void Enter(int state, float normalizedTime, float fade);
    bool FireEvents(double from, double to, bool includeFrom);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double from, double to) const;
    bool TryTransitions(double from, double to);
    void Take(const AnimatorTransition& t);

    std::shared_ptr<const AnimatorController> controller_;
    mutable std::vector<AnimatorParameterValue> values_;
    int current_ = -1;
    double time_ = 0.0;         // normalized time of the current state
    bool advanced_ = false;     // the current state has had a frame since it was entered
    std::uint64_t serial_ = 0;  // bumped on every state change
    int previous_ = -1;         // state fading out, -1 when not in a transition
    double previousTime_ = 0.0;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float speed_ = 1.0f;
    bool updateUnscaled_ = false;
    AnimationSystem* system_ = nullptr;  // while registered
};

}  // namespace wk
