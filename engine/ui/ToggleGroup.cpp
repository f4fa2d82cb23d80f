// ToggleGroup: one-on rule over its members.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace wk {

// Keeps the one-on rule by raising allowSwitchOff_ while it turns members off, because Toggle::Set
// otherwise refuses to switch off the last one on. Toggle calls Register and Unregister as it
// joins and leaves, and NotifyToggleOn once it has turned on. Until Start sets groupStarted_,
// joining or changing the setting does not correct the toggles.
void ToggleGroup::SetAllowSwitchOff(bool allow) {
    allowSwitchOff_ = allow;
    if (!allow && groupStarted_) EnsureValidState();
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> members = toggles();
    if (members.empty()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff_) members.front()->Set(true, true);
        return;
    }
    // The earliest to join wins: with A off and B and C on, B stays and C goes off.
    if (on.size() > 1) NotifyToggleOn(on.front(), true);
}

void ToggleGroup::Start() {
    groupStarted_ = true;
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles()) t->group_.reset();
    toggles_.clear();
}

void ToggleGroup::Register(Toggle* t) {
    toggles_.emplace_back(t);
    if (groupStarted_) EnsureValidState();
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out refs whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.get() == t || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Let go of the others, with permission to turn them off.
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : toggles())
        if (t != on) t->Set(false, notify);
    allowSwitchOff_ = allow;
}

}  // namespace wk
