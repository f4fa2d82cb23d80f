// QualityButton: the high / medium / low quality toggles of the settings page. Stored
// levels: 0 high, 1 medium, 2 low. A press stores the level and applies it (shadows on
// the session's main light only at high quality).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Toggle;

class QualityButton : public Behaviour {
public:
    Ref<Toggle> lowToggle;
    Ref<Toggle> mediumToggle;
    Ref<Toggle> highToggle;

    void SetQualityLevel();
    void ChangeQualitySettings(int level);
    void HighPressed() { ChangeQualitySettings(0); }
    void MediumPressed() { ChangeQualitySettings(1); }
    void LowPressed() { ChangeQualitySettings(2); }
    // A toggle of `level` changed by a press: on stores the level; a press that would
    // switch the lit toggle off lights it again (exactly one stays lit).
    void OnToggleChanged(int level, bool isOn);
};

}  // namespace wk
