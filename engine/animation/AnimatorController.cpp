/*
 * Builds the graph that animators play: parameters, states and transitions sit in deques and refer
 * to each other by integer index, and the name maps serve to find those indices. Names are
 * resolved at the moment of the call, so parameters must be added before the conditions that test
 * them, and states before the transitions that join them. A transition or condition whose name
 * can't be resolved logs a warning and is still created, with -1 in place of the index. Adding a
 * known parameter or state name again reuses its slot, so indices already stored keep pointing at
 * it.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

namespace wk {

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

AnimatorParameter& AnimatorController::Parameter(const std::string& name, AnimatorParameterType type) {
    auto it = parameterIndex_.find(name);
    if (it == parameterIndex_.end()) {
        // The size before the append is the index the new element will get, so this has to run
        // before emplace_back.
        it = parameterIndex_.emplace(name, static_cast<int>(parameters_.size())).first;
        parameters_.emplace_back();
    }
    AnimatorParameter& p = parameters_[static_cast<std::size_t>(it->second)];
    // Wipes the whole slot first: a float with default 2.5 that is added again as a bool keeps
    // nothing of its old default, while its index stays the same for the conditions that hold it.
    p = AnimatorParameter{};
    p.name = name;
    p.type = type;
    return p;
}

AnimatorController& AnimatorController::AddFloat(const std::string& name, float defaultValue) {
    Parameter(name, AnimatorParameterType::Float).defaultFloat = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddInt(const std::string& name, int defaultValue) {
    Parameter(name, AnimatorParameterType::Int).defaultInt = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    Parameter(name, AnimatorParameterType::Bool).defaultBool = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
    Parameter(name, AnimatorParameterType::Trigger);
    return *this;
}

AnimatorState& AnimatorController::AddState(const std::string& name, float length, bool loop) {
    // Negating the test also catches NaN, for which every comparison is false, besides 0 and
    // negative lengths.
    if (!(length > 0.0f)) {
        Log::Warning(Str() << "animator '" << name_ << "': state '" << name
                           << "' needs a clip length above 0 seconds; using 1");
        length = 1.0f;
    }
    if (auto it = stateIndex_.find(name); it != stateIndex_.end()) {
        Log::Warning(Str() << "animator '" << name_ << "': state '" << name
                           << "' was added twice; the second definition replaces the first");
        AnimatorState& s = states_[static_cast<std::size_t>(it->second)];
        // The outgoing transitions are moved out before the reset and put back after it, so those
        // added earlier survive the redefinition. The tag, speed and events are not kept; they
        // return to their defaults.
        std::vector<int> keep = std::move(s.transitions);
        s = AnimatorState{};
        s.name = name;
        s.length = length;
        s.loop = loop;
        s.transitions = std::move(keep);
        return s;
    }
    stateIndex_.emplace(name, static_cast<int>(states_.size()));
    states_.emplace_back();
    AnimatorState& s = states_.back();
    s.name = name;
    s.length = length;
    s.loop = loop;
    // Holds for the first state only, which gets index 0; once defaultState_ is 0 or more, later
    // states leave it alone.
    if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size()) - 1;
    return s;
}

void AnimatorController::SetDefaultState(const std::string& name) {
    const int i = FindState(name);
    if (i < 0) {
        Log::Warning(Str() << "animator '" << name_ << "': no state '" << name
                           << "' to make the default; add the state first");
        return;
    }
    defaultState_ = i;
}

// Appends without linking the transition to any state, so callers must list its index, size() - 1,
// themselves. The raw owner_ pointer lets Add look up parameters later, and needs the controller
// to stay at its address, which the deleted copy operations help ensure.
AnimatorTransition& AnimatorController::NewTransition(int from, int to) {
    transitions_.emplace_back();
    AnimatorTransition& t = transitions_.back();
    t.source = from;
    t.destination = to;
    t.owner_ = this;
    return t;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    const int f = FindState(from);
    const int d = FindState(to);
    if (f < 0 || d < 0)
        Log::Warning(Str() << "animator '" << name_ << "': transition " << from << " -> " << to
                           << " names a state that doesn't exist; add both states first");
    // With an unknown source f is -1, the same value that marks an any-state transition; this one
    // stays out of play because its index goes into neither a state's list nor anyState_. With
    // only the destination unknown it is still listed under its source, so code walking that list
    // can meet a destination of -1 and must not use it as an index.
    AnimatorTransition& t = NewTransition(f, d);
    if (f >= 0) {
        states_[static_cast<std::size_t>(f)].transitions.push_back(static_cast<int>(transitions_.size()) - 1);
    } else {
        t.destination = -1;  // an orphan: kept only so the caller's reference is valid
    }
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    const int d = FindState(to);
    if (d < 0)
        Log::Warning(Str() << "animator '" << name_ << "': any-state transition to unknown state '" << to
                           << "'; add the state first");
    AnimatorTransition& t = NewTransition(-1, d);
    // An unknown destination leaves the transition unlisted; it exists just so that the returned
    // reference can be chained on.
    if (d >= 0) anyState_.push_back(static_cast<int>(transitions_.size()) - 1);
    return t;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

void AnimatorController::ReportOnce(const std::string& key, const std::string& text) const {
    // insert() reports true only when the key was not in the set yet, so repeats stay silent even
    // if their text differs.
    if (reported_.insert(key).second) Log::Warning(text);
}

// ---- AnimatorTransition ---------------------------------------------------------

AnimatorTransition& AnimatorTransition::Add(AnimatorConditionMode mode, const std::string& parameter, float threshold) {
    // Starts with parameter -1, the value that never holds, and gets a real index only after both
    // the name and the type have passed.
    AnimatorCondition c{mode, -1, threshold};
    const int p = owner_ ? owner_->FindParameter(parameter) : -1;
    if (p < 0) {
        Log::Warning(Str() << "animator '" << (owner_ ? owner_->name() : std::string("?"))
                           << "': condition on unknown parameter '" << parameter
                           << "' never holds; add the parameter before the transitions that test it");
        // The failed condition is stored rather than dropped, because all conditions must hold:
        // leaving it out would let the transition fire on the remaining ones, or on none.
        conditions.push_back(c);
        return *this;
    }
    const AnimatorParameterType type = owner_->parameter(p).type;
    bool fits = false;
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            break;
        case AnimatorConditionMode::Equals:
        // Equality is for ints only, so Equals("Speed", 3) on a float parameter leaves fits false
        // and the condition keeps its -1.
        case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
    }
    if (!fits) {
        Log::Warning(Str() << "animator '" << owner_->name() << "': parameter '" << parameter << "' is a "
                           << ToString(type) << " and can't be tested that way; the condition never holds");
    } else {
        c.parameter = p;
    }
    conditions.push_back(c);
    return *this;
}

}  // namespace wk
