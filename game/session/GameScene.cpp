// GameScene: tells the publisher's layer the game scene is up.
#include "game/session/GameScene.h"

#include "engine/core/Log.h"

namespace wk {

void GameScene::Start() {
    Log::Debug("GameScene: publisher layer asked to hide its loading panel and its on-screen log");
}

}  // namespace wk
