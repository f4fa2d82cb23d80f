// TutorialCheck: hands its object's name to the session's tutorial.
#include "game/core/TutorialCheck.h"

#include "engine/scene/GameObject.h"
#include "game/core/SessionPort.h"

namespace wk {

void TutorialCheck::OnEnable() {
    if (SessionPort* session = SessionPort::Current()) session->CheckForTutorial(gameObject().name(), shouldPauseGame);
}

}  // namespace wk
