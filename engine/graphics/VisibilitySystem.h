// VisibilitySystem: once per frame, after LateUpdate (final poses), works out which
// renderers any enabled camera sees and raises OnBecameVisible / OnBecameInvisible on
// the behaviours of each renderer's object when that changes. Game rules hang on it (a
// creature leaves the world once nobody can see it), so it runs headless too.
//
// A renderer is seen by a camera when its layer is in the camera's culling mask, its
// world bounds touch the camera's frustum and, when a maximum distance is set, the
// bounds come within that distance of the camera.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace wk {

class Camera;
class Renderer;

class VisibilitySystem : public EngineSystem {
public:
    // 0: no limit beyond each camera's far plane.
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d) { maxDistance_ = d < 0.0f ? 0.0f : d; }

    // Runs the pass now (the engine calls it after LateUpdate; tests may call it too).
    void Evaluate();

    void AfterLateUpdate() override { Evaluate(); }

private:
    struct Flip {
        Renderer* renderer;
        std::weak_ptr<void> life;
        bool visible;
    };
    float maxDistance_ = 0.0f;
    std::vector<Flip> flips_;       // reused between frames
    std::vector<Camera*> cameras_;  // reused between frames
};

}  // namespace wk
