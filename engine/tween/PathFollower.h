// PathFollower: moves its object along a WaypointPath at a constant speed (world units
// per second along the path, game time unless told otherwise), optionally turning it to
// face the way it goes. The camera's opening flight and scripted walks use it.
//
// A one-way run ends at the last point and raises onComplete once; Loop starts over (or
// goes round, for a closed path) and PingPong turns back at each end, neither completes.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/WaypointPath.h"

namespace wk {

enum class PathLoop { Once, Loop, PingPong };

class PathFollower : public Behaviour {
public:
    Ref<WaypointPath> path;
    float speed = 5.0f;
    bool smooth = false;       // Catmull-Rom through the points instead of straight lines
    bool lookForward = false;  // face the direction of travel
    PathLoop loop = PathLoop::Once;
    bool playOnStart = false;
    bool useUnscaledTime = false;

    Event<> onComplete;

    // From the first point: places the object there at once, then moves every frame.
    void StartMove();
    void Stop();
    void Pause();
    void Resume();
    bool isMoving() const { return moving_; }
    bool isPaused() const { return paused_; }
    float distance() const { return static_cast<float>(distance_); }  // travelled along the path
    // 0..1 of the way along a one-way run.
    float progress() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Place(const WaypointPath& p);

    double distance_ = 0.0;
    float direction_ = 1.0f;  // -1 on the way back of a ping-pong
    bool moving_ = false;
    bool paused_ = false;
};

}  // namespace wk
