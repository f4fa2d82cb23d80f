// Toggle: an on/off switch; a click flips it. In a ToggleGroup, turning one on turns the
// others off, and the group may refuse to let the last one go off.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace wk {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes; a group without allowSwitchOff keeps
    // its last toggle on (the call is then ignored).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

protected:
    void OnClick() override { SetIsOn(!isOn_); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace wk
