// QualityButton: shows and changes the stored quality.
#include "game/ui/QualityButton.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/Controller.h"
#include "game/session/GameController.h"

namespace wk {

// Lights the toggle of the stored level without notifying, so that this does not come back as a
// press and store the level again. A stored value outside 0 to 2 lights none of them.
void QualityButton::SetQualityLevel() {
    const int q = Controller::GetQuality();
    const bool known = q >= 0 && q <= 2;
    if (Toggle* t = highToggle.get()) t->SetIsOnWithoutNotify(known && q == 0);
    if (Toggle* t = mediumToggle.get()) t->SetIsOnWithoutNotify(known && q == 1);
    if (Toggle* t = lowToggle.get()) t->SetIsOnWithoutNotify(known && q == 2);
    if (GameController* gc = GameController::SharedController()) gc->ChangeQuality(true);
}

void QualityButton::OnToggleChanged(int level, bool isOn) {
    if (isOn) {
        ChangeQualitySettings(level);
        return;
    }
    // If another toggle is on, this one going off was part of a switch and needs nothing. If none
    // is on, the stored level is lit again.
    const bool anyOn = (highToggle && highToggle->isOn()) || (mediumToggle && mediumToggle->isOn()) ||
                       (lowToggle && lowToggle->isOn());
    if (!anyOn) SetQualityLevel();
}

void QualityButton::ChangeQualitySettings(int level) {
    // Stored first, because SetQualityLevel reads the level back from Controller.
    Controller::SetQuality(level);
    SetQualityLevel();
}

}  // namespace wk
