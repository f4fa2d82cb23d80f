// BaseUIPanel: the silent click hook.
#include "game/ui/BaseUIPanel.h"

#include "game/session/GameController.h"

namespace wk {

void BaseUIPanel::PlayButtonClickSound() {
    // Presses make no sound in this game; the look-up keeps one place to add it.
    (void)GameController::SharedController();
}

}  // namespace wk
