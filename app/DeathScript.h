// DeathScript: `--die-at N` for pictures of the game's ending. From game second N on
// (unscaled, counted from launch) it deals the player's animal a bite as large as its
// health through the animal's own damage path, once the animal can be hurt, so the health
// bar empties, the animal dies and the session shows the real game-over panel.
//
//   wildkin --autoplay --die-at 30 --screenshot over.png --seconds 36
#pragma once

#include "engine/scene/EngineSystem.h"

namespace wk {

class DeathScript final : public EngineSystem {
public:
    explicit DeathScript(double atSeconds) : at_(atSeconds) {}

    void BeginFrame() override;
    bool done() const { return done_; }

private:
    double at_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace wk
