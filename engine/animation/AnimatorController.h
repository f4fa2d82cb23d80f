// AnimatorController: the data of an animator state machine — parameters with defaults,
// states, transitions out of states and out of "any state", and a default state. Built in
// code once per model template and shared (std::shared_ptr) by every Animator playing it;
// animators keep their own parameter values and time, the controller stays read-only
// while they play (adding to it later is allowed; animators pick up new parameters).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

namespace wk {

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator") : name_(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    // Parameters. Adding a name twice replaces its type and default.
    AnimatorController& AddFloat(const std::string& name, float defaultValue = 0.0f);
    AnimatorController& AddInt(const std::string& name, int defaultValue = 0);
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddTrigger(const std::string& name);

    // States. The first state added is the default unless SetDefaultState says otherwise.
    // A length of 0 or less is a mistake (logged) and becomes 1 second.
    AnimatorState& AddState(const std::string& name, float length, bool loop = true);
    void SetDefaultState(const std::string& name);

    // Transitions; an unknown state name is logged and the transition is never taken.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    // Look-ups; -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int defaultState() const { return defaultState_; }

    const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const AnimatorParameter& parameter(int i) const { return parameters_[static_cast<std::size_t>(i)]; }
    const AnimatorState& state(int i) const { return states_[static_cast<std::size_t>(i)]; }
    const AnimatorTransition& transition(int i) const { return transitions_[static_cast<std::size_t>(i)]; }

    // Logs `text` the first time `key` is reported for this controller. Shared by all the
    // animators playing it, so a wrong name in a creature template logs once, not once per
    // creature.
    void ReportOnce(const std::string& key, const std::string& text) const;

private:
    AnimatorParameter& Parameter(const std::string& name, AnimatorParameterType type);
    AnimatorTransition& NewTransition(int from, int to);

    std::string name_;
    std::deque<AnimatorParameter> parameters_;  // deques: references handed out stay valid
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
    int defaultState_ = -1;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace wk
