// CameraLookAt: the opening flight of an offline game. On the main camera; when the
// player is set up it flies the camera around the animal along a waypoint path (the
// camera's PathFollower), always looking at the animal's head, and hands over to
// ZrCamera when the path ends.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class PathFollower;
class WaypointPath;

class CameraLookAt : public Behaviour {
public:
    Ref<GameObject> target;  // the player's child "TargetHead"
    float speed = 5.0f;      // flight speed; the player sets its size factor x 4
    // The spline mover on the camera and its path container (found on this object and
    // among the scene's paths when not set).
    Ref<PathFollower> pathFollower;
    Ref<WaypointPath> pathContainer;

    void OnInitPlayer(bool isOnlineGame);
    void StartMove();
    // Enables ZrCamera; the end of the path flight calls it.
    void RevertToNormalCamera();
    void SetSpeed(float value) { speed = value; }

    // Where StartMove puts the path container on the player's root.
    static Vec3 ContainerLocalPosition();
    static Vec3 ContainerLocalAngles();
    // Flight points given round the animal (its root's space, facing +z) as points of the
    // path container, so a flight can be designed where the animal stands.
    static std::vector<Vec3> PathPointsFromPlayerSpace(const std::vector<Vec3>& points);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ScopedConnection initConnection_;
    ScopedConnection pathEndConnection_;
};

}  // namespace wk
