// Look-ups shared by the files of ZrPlayer (its movement, vitals, spells and contacts).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/core/Controller.h"
#include "game/core/SessionPort.h"
#include "game/core/HudPort.h"

namespace wk::zrplayer {

inline HudPort* UI() { return SessionPort::CurrentHud(); }

inline bool IsOffline() { return Controller::gameModeType == GameModeType::kOffline; }

inline bool IsOwnCollider(const Collider* c, const Transform& root) {
    return c && (&c->transform() == &root || c->transform().IsChildOf(root));
}

}  // namespace wk::zrplayer
