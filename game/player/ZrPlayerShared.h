// Look-ups shared by the files of ZrPlayer (its movement, vitals, spells and contacts).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"

namespace wk::zrplayer {

inline UIController* UI() {
    GameController* gc = GameController::SharedController();
    return gc ? gc->uiController.get() : nullptr;
}

inline bool IsOffline() { return Controller::gameModeType == GameModeType::kOffline; }

inline bool IsOwnCollider(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

}  // namespace wk::zrplayer
