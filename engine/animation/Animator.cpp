/*
 * Runs a state machine described by a shared, read-only AnimatorController, while the parameter
 * values, current state and fade live in each Animator. Game code sets parameters by name; Advance
 * then moves the state's time, fires the events passed and takes at most one transition, and
 * pose() reports the result for display. Playback time is normalized, 1 being one state length,
 * and keeps growing past 1. Each state change goes through Enter, whose serial number lets event
 * dispatch notice that a handler switched states.
 */
#include "engine/animation/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {
const std::string kNoState;

// Folds playback time into one cycle from 0 to 1. A looping 2.25 becomes 0.25, while a state that
// doesn't loop holds at 1.
double Cycle(double normalized, bool loop) {
    if (!loop) return normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
    return normalized - std::floor(normalized);
}
}  // namespace

Animator::~Animator() { assert(system_ == nullptr && "an animator is freed only after OnDisable"); }

void Animator::OnEnable() {
    if (AnimationSystem* s = engine().GetSystem<AnimationSystem>()) {
        s->Register(this);
    } else {
        AnimationSystem::ReportMissing();
    }
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    // Cleared before Enter, so the new controller's default state starts without a fade; the old
    // indices mean nothing in the new controller.
    current_ = -1;
    previous_ = -1;
    time_ = 0.0;
    if (!controller_) return;
    EnsureValues();
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0.0f, 0.0f);
}

// Keeps values_ parallel to the controller's parameter list, index for index. It only appends, so
// values already set survive, and parameters added to the controller after binding get their
// defaults at the next use.
void Animator::EnsureValues() const {
    const auto& params = controller_->parameters();
    while (values_.size() < params.size()) {
        const AnimatorParameter& p = params[values_.size()];
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
}

// ---- parameters -----------------------------------------------------------------

int Animator::ParameterOf(std::string_view name, AnimatorParameterType type, const char* use) const {
    // Turns a name into an index into values_, or -1 after reporting why the call is ignored.
    // Callers may index values_ directly with a result of 0 or more, because EnsureValues has run
    // by then.
    if (!controller_) {
        Log::Warning(Str() << "animator without a controller: " << use << "('" << name
                           << "') ignored. Set one with SetController");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        // The key leaves out the calling method, so an unknown name has one key whichever call
        // used it. The type mismatch below includes the method in its key.
        controller_->ReportOnce(std::string("?") + std::string(name),
                                Str() << "animator '" << controller_->name() << "' has no parameter '" << name << "'; "
                                      << use << " ignored (check the name, or test HasParameter first)");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameter(i).type;
    // GetBool may also read a trigger, to see whether it is still pending. SetBool on a trigger is
    // refused.
    const bool ok = actual == type || (type == AnimatorParameterType::Bool &&
                                       actual == AnimatorParameterType::Trigger && std::string_view(use) == "GetBool");
    if (!ok) {
        controller_->ReportOnce(std::string(use) + ":" + std::string(name),
                                Str() << "animator '" << controller_->name() << "': parameter '" << name << "' is a "
                                      << ToString(actual) << ", not a " << ToString(type) << "; " << use << " ignored");
        return -1;
    }
    EnsureValues();
    return i;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return false;
    const int i = controller_->FindParameter(name);
    return i >= 0 && controller_->parameter(i).type == type;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterOf(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterOf(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterOf(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger is a bool that stays set across frames until ResetTrigger or a transition that
    // names it clears it.
    if (int i = ParameterOf(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterOf(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterOf(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterOf(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterOf(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

// ---- states ---------------------------------------------------------------------

void Animator::Enter(int state, float normalizedTime, float fade) {
    // Makes a state current. With a fade, the state being left moves to previous_ with its time,
    // so pose() can blend from it. Entering again in the middle of a fade drops the older outgoing
    // state, since only one is kept.
    if (fade > 0.0f && current_ >= 0) {
        previous_ = current_;
        previousTime_ = time_;
        fadeDuration_ = fade;
        fadeElapsed_ = 0.0f;
    } else {
        previous_ = -1;
    }
    current_ = state;
    time_ = normalizedTime;
    // The first Advance in the new state then includes its starting point, so an event at time 0
    // fires.
    advanced_ = false;
    // Counts entries rather than states, so re-entering the same state is noticed by FireEvents as
    // well.
    ++serial_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    CrossFade(stateName, 0.0f);
    // CrossFade enters at 0, so the requested time is set afterwards. The name test leaves the
    // current state's time alone when the requested state wasn't found. Events before the new time
    // don't fire, because the next window starts there.
    if (current_ >= 0 && controller_->state(current_).name == stateName) time_ = std::max(0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds) {
    if (!controller_) {
        Log::Warning(Str() << "animator without a controller: Play('" << stateName
                           << "') ignored. Set one with SetController");
        return;
    }
    const int s = controller_->FindState(stateName);
    if (s < 0) {
        controller_->ReportOnce(
            std::string("state:") + std::string(stateName),
            Str() << "animator '" << controller_->name() << "' has no state '" << stateName << "'; Play ignored");
        return;
    }
    // The fade is in seconds; 0 or less is a hard cut.
    Enter(s, 0.0f, std::max(0.0f, durationSeconds));
}

const std::string& Animator::currentStateName() const {
    return current_ >= 0 ? controller_->state(current_).name : kNoState;
}

bool Animator::IsTag(std::string_view tag) const { return current_ >= 0 && controller_->state(current_).tag == tag; }

float Animator::currentStateLength() const {
    if (current_ < 0) return 0.0f;
    const AnimatorState& s = controller_->state(current_);
    // Seconds for one cycle at the state's own speed: length 2 at speed 2 takes 1 second. A speed
    // of 0 would divide by zero, so the plain length is returned. The animator's speed_ isn't
    // counted.
    return s.speed > 0.0f ? s.length / s.speed : s.length;
}

void Animator::SetSpeed(float speed) {
    // The negated test also turns NaN into 0.
    if (!(speed >= 0.0f)) {
        Log::Warning(Str() << "Animator.SetSpeed(" << speed << "): speed can't be negative; using 0");
        speed = 0.0f;
    }
    speed_ = speed;
}

AnimatorPose Animator::pose() const {
    AnimatorPose p;
    if (current_ < 0) return p;
    const AnimatorState& s = controller_->state(current_);
    p.stateName = s.name;
    p.stateTag = s.tag;
    // normalizedTime counts whole cycles and cycle is the place within one: a looping state at
    // 2.25 reports 2.25 and 0.25.
    p.normalizedTime = static_cast<float>(time_);
    p.cycle = static_cast<float>(Cycle(time_, s.loop));
    if (previous_ >= 0) {
        const AnimatorState& ps = controller_->state(previous_);
        p.previousStateName = ps.name;
        p.previousCycle = static_cast<float>(Cycle(previousTime_, ps.loop));
        // Weight of the current state over the previous one: 0.1 seconds into a 0.25 second fade
        // gives 0.4.
        p.blendWeight = fadeDuration_ > 0.0f ? std::min(1.0f, fadeElapsed_ / fadeDuration_) : 1.0f;
        p.inTransition = true;
    }
    return p;
}

// ---- the frame ------------------------------------------------------------------

void Animator::Advance(float dt) {
    // The negated test skips zero, negative and NaN steps, so a paused frame fires no events and
    // takes no transitions.
    if (!controller_ || current_ < 0 || !(dt > 0.0f)) return;
    EnsureValues();
    const float step = dt * speed_;
    const AnimatorState& s = controller_->state(current_);
    const double from = time_;
    // Seconds become cycles. With dt 0.1, speed_ 2, state speed 0.5 and length 1, step is 0.2 and
    // time moves by 0.1.
    const double to = time_ + static_cast<double>(step) * s.speed / s.length;
    const bool includeFrom = !advanced_;
    time_ = to;
    advanced_ = true;

    if (previous_ >= 0) {
        const AnimatorState& ps = controller_->state(previous_);
        // The outgoing state keeps moving at its own speed during the fade but fires no events.
        // The fade itself follows speed_, not either state's speed.
        previousTime_ += static_cast<double>(step) * ps.speed / ps.length;
        fadeElapsed_ += step;
        // Ending the fade before TryTransitions lets the current state's own transitions be tried
        // in this same frame.
        if (fadeElapsed_ >= fadeDuration_) previous_ = -1;
    }

    // Events go first so that marks passed in this step fire before a transition leaves the state.
    // After a handler's change, from and to no longer describe the current state, so transitions
    // wait for the next frame.
    if (!FireEvents(from, to, includeFrom)) return;  // a handler changed the state
    TryTransitions(from, to);
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& s = controller_->state(current_);
    if (s.events.empty()) return true;
    const std::uint64_t serial = serial_;
    // Keep the controller alive even if a handler rebinds or destroys this animator.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    return ForEachPassedEvent(s.events, s.length, from, to, includeFrom, s.loop, [&](const AnimationEvent& e) {
        gameObject().SendMessage(e.name, e.argument);
        // Stops the remaining events once the state was re-entered, the animator died, was
        // disabled or got another controller. The controller is compared separately because
        // SetController enters no state, and so leaves serial_ as it was, when there is no default
        // state.
        return serial_ == serial && IsAlive() && controller_ == keep && isActiveAndEnabled();
    });
}

// All conditions must hold, so an empty list passes. An index outside values_ fails the whole
// transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || static_cast<std::size_t>(c.parameter) >= values_.size()) return false;
        const AnimatorParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        const AnimatorParameterType type = controller_->parameter(c.parameter).type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            // Equality works on the integer value and drops the threshold's fraction, so a
            // threshold of 2.7 compares as 2.
            case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

// A looping state with an exit time below 1 offers its exit once per cycle, in the frame
// that passes that point; otherwise the exit stays open once reached.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double from, double to) const {
    if (!t.hasExitTime || t.source < 0) return true;
    const AnimatorState& s = controller_->state(current_);
    if (to < t.exitTime) return false;
    if (!s.loop || t.exitTime >= 1.0f) return true;
    const double frac = t.exitTime;
    // With exit time 0.75, a step from 1.7 to 1.8 gives k = 1 and the exit point 1.75, which is
    // after from, so the exit opens. The next step, 1.8 to 1.9, finds 1.75 again and it is closed
    // until 2.75.
    const double k = std::floor(to - frac);  // latest cycle whose exit point is <= to
    return k + frac > from;
}

// Takes the first transition that qualifies, so list order is priority, and any-state transitions
// come before the state's own.
bool Animator::TryTransitions(double from, double to) {
    for (int i : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = controller_->transition(i);
        // Without this, a condition that stays true would restart the state every frame.
        if (t.destination == current_ && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    // During a fade only any-state transitions may interrupt; the state's own wait until it ends.
    if (previous_ >= 0) return false;
    const AnimatorState& s = controller_->state(current_);
    for (int i : s.transitions) {
        const AnimatorTransition& t = controller_->transition(i);
        if (t.destination < 0) continue;
        if (ExitTimeReached(t, from, to) && ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    return false;
}

// Consumes the triggers this transition tested and leaves other pending ones set. ConditionsHold
// has already checked the indices against values_.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameter >= 0 && controller_->parameter(c.parameter).type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    // The new state starts at 0; time left over from this step isn't carried into it.
    Enter(t.destination, 0.0f, t.duration);
}

}  // namespace wk
