// Toggle: value changes, with the group's rule.
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace wk {

// Out of line: Ref<ToggleGroup> needs the complete type, which the header only forward-declares.
ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    if (!on && g && !g->allowSwitchOff()) {
        // The last one on stays on.
        bool otherOn = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) otherOn = true;
        if (!otherOn) return;
    }
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) group->Register(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
    group_.reset();
    Selectable::OnDestroy();
}

}  // namespace wk
