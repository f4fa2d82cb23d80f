// FollowCameraRig: puts the follow camera's components on the main camera — the opening
// flight (PathFollower, CameraLookAt), the views (ZrCamera), the shake, and the spring
// arm that keeps the view clear — with the game's framing.
#pragma once

namespace wk {

class Camera;
class Engine;

struct FollowCameraRig {
    static void Add(Engine& engine, Camera& camera);
};

}  // namespace wk
