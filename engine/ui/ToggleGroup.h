// ToggleGroup: keeps exactly one of its toggles on (or at most one with allowSwitchOff).
// Membership is set with Toggle::SetGroup and lasts until either side is destroyed;
// switching a member's object off does not take it out of the group. The "exactly one"
// rule is applied when the group starts (so a scene can set the toggles up in any order)
// and on every change after that.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow);

    bool AnyTogglesOn() const;
    // Members that are on (at most one unless something bypassed the group).
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    // Turns every member off, even without allowSwitchOff (e.g. before showing a page).
    void SetAllTogglesOff(bool notify = true);
    // Turns the first member on when none is (without allowSwitchOff), and all but the first
    // "on" member off when several are.
    void EnsureValidState();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* on, bool notify);

    bool allowSwitchOff_ = false;
    bool groupStarted_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace wk
