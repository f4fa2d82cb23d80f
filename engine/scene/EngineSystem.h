// EngineSystem: a service the engine drives at fixed points of the frame (physics,
// animation, audio, visibility, rendering, input). Systems are added to the Engine and
// found again by type; the frame order is in Engine.h.
#pragma once

namespace wk {

class Engine;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void BeginFrame() {}               // input: before anything else
    virtual void FixedStep(float /*dt*/) {}    // after the behaviours' FixedUpdate
    virtual void AfterUpdate(float /*dt*/) {}  // after Update: animation, tweens, audio
    virtual void AfterLateUpdate() {}          // visibility, anything that wants final poses
    virtual void Render() {}
    virtual void EndFrame() {}
    // An object is about to be freed (after its components' OnDestroy).
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    virtual void OnSceneUnloaded() {}

protected:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace wk
