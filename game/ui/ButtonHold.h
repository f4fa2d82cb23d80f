// ButtonHold: press-and-hold for a HUD button (double run, eat, drink). It watches the
// widget on its own object and raises onPress when a finger goes down on it and
// onRelease when it lifts — also when the HUD hides under a held finger, so a hold can
// never stay on by itself.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class ButtonHold : public Behaviour {
public:
    Event<> onPress;
    Event<> onRelease;

    bool isHeld() const { return held_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool held_ = false;
};

}  // namespace wk
