// AutopilotSystem: lets the autopilot play in the window, where the app (not us) calls
// Engine::Step. It presses at the start of each frame and measures at its end, exactly
// where the headless runner calls it around Step.
#pragma once

#include <string>
#include <utility>

#include "app/autopilot/Autopilot.h"
#include "engine/scene/EngineSystem.h"

namespace wk {

class AutopilotSystem final : public EngineSystem {
public:
    explicit AutopilotSystem(Engine& engine, std::string visit = {}) : pilot_(engine) {
        pilot_.visit = std::move(visit);
    }
    void BeginFrame() override { pilot_.BeforeFrame(); }
    void EndFrame() override { pilot_.AfterFrame(); }

private:
    Autopilot pilot_;
};

}  // namespace wk
