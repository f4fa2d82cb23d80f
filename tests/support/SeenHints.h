// SeenHints: a returning player's store, in which every one-time hint has been shown. Tests
// of other features start their game with it, so no hint pauses the game or covers the
// widgets they press; the hints' own tests start without it.
#pragma once

#include "game/content/TutorialData.h"
#include "game/session/TutorialController.h"

namespace wk::test {

inline void MarkEveryHintSeen() {
    for (std::string_view name : TutorialHints::CheckNames()) TutorialController::markTutorialShown(name);
}

}  // namespace wk::test
