// AnimatorTransition: a way out of a state (or out of any state) to a destination, taken
// when all its conditions hold and, if it has one, its exit time has been reached. The
// conditions name parameters that must exist when the condition is added.
#pragma once

#include <string>
#include <vector>

namespace wk {

class AnimatorController;

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal
    NotEqual,  // int not equal
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters; -1 never holds
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int source = -1;  // -1: any state
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalized time of the source state
    float duration = 0.0f;             // crossfade, seconds; 0 switches at once
    bool canTransitionToSelf = false;  // any-state transitions only

    // Fluent building, e.g. c.AddTransition("Idle", "Bite").If("Attack").Duration(0.1f).
    AnimatorTransition& If(const std::string& parameter) { return Add(AnimatorConditionMode::If, parameter, 0.0f); }
    AnimatorTransition& IfNot(const std::string& parameter) {
        return Add(AnimatorConditionMode::IfNot, parameter, 0.0f);
    }
    AnimatorTransition& Greater(const std::string& parameter, float v) {
        return Add(AnimatorConditionMode::Greater, parameter, v);
    }
    AnimatorTransition& Less(const std::string& parameter, float v) {
        return Add(AnimatorConditionMode::Less, parameter, v);
    }
    AnimatorTransition& Equals(const std::string& parameter, int v) {
        return Add(AnimatorConditionMode::Equals, parameter, static_cast<float>(v));
    }
    AnimatorTransition& NotEqual(const std::string& parameter, int v) {
        return Add(AnimatorConditionMode::NotEqual, parameter, static_cast<float>(v));
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized < 0.0f ? 0.0f : normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds < 0.0f ? 0.0f : seconds;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

    AnimatorTransition& Add(AnimatorConditionMode mode, const std::string& parameter, float threshold);

private:
    friend class AnimatorController;
    AnimatorController* owner_ = nullptr;
};

}  // namespace wk
