// CameraEpisode: the short staged scenes of the family (a member welcomed, playtime with a
// parent): the HUD is hidden, the follow camera is switched off and the main camera flies
// its waypoint path looking at the animal; ending gives the HUD and the follow camera
// back. The behaviour that runs one owns it and ends it in its OnDestroy too, so leaving
// the scene or losing the object mid-episode never strands the player without a HUD.
#pragma once

#include "engine/scene/Object.h"

namespace wk {

class CameraLookAt;
class ZrCamera;

class CameraEpisode {
public:
    static constexpr float kSeconds = 4.0f;

    void Begin();
    // Does nothing when no episode runs.
    void End();
    bool running() const { return running_; }

private:
    bool running_ = false;
    Ref<ZrCamera> camera_;
    Ref<CameraLookAt> lookAt_;
};

}  // namespace wk
