// AnimatorParameter: a named input of an animator controller with its default value.
// Triggers are bools that a transition resets when it uses them.
#pragma once

#include <string>

namespace wk {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// The live value of one parameter inside an Animator.
struct AnimatorParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
};

const char* ToString(AnimatorParameterType type);

}  // namespace wk
