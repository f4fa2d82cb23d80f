// FollowCameraRig: the main camera's components, framing and opening flight.
#include "game/scenes/FollowCameraRig.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/player/CameraLookAt.h"
#include "game/player/CameraShake.h"
#include "game/player/CameraSpringArm.h"
#include "game/player/PlayerRig.h"
#include "game/player/ZrCamera.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

// The follow camera's framing and its opening flight, all in the animal's space (it
// faces +z). The back view is a raised three-quarter view from behind the right
// shoulder that shows the animal's side and the way ahead. The opening holds on the
// animal's face from the front right, then swings round its right side in one move and
// ends exactly in the back view, so the hand-over to the player is seamless.
const Vec3 kBackViewPos{1.8f, 4.4f, -8.2f};
const Vec3 kBackViewLookAt{0.0f, 1.4f, 5.0f};
const Vec3 kHeadPoint{0.0f, 1.8f, 0.6f};

Vec3 AnglesLookingAt(const Vec3& from, const Vec3& at) { return math::EulerAngles(math::LookRotation(at - from)); }

}  // namespace

void FollowCameraRig::Add(Engine& engine, Camera& camera) {
    GameObject& cam = camera.gameObject();
    const std::vector<Vec3> flight{
        {6.0f, 2.2f, 4.6f}, {8.6f, 3.0f, 0.0f}, {7.2f, 3.8f, -5.2f}, {4.2f, 4.3f, -7.6f}, kBackViewPos};
    GameObject* pathObject = engine.CreateObject("CameraPath");
    auto* path = pathObject->AddComponent<WaypointPath>(CameraLookAt::PathPointsFromPlayerSpace(flight));
    pathObject->SetActive(false);
    auto* follower = cam.AddComponent<PathFollower>();
    follower->path = path;
    follower->smooth = true;
    auto* lookAt = cam.AddComponent<CameraLookAt>();
    lookAt->pathFollower = follower;
    lookAt->pathContainer = path;
    auto* zr = cam.AddComponent<ZrCamera>();
    zr->targetPos = kBackViewPos;
    zr->targetRotation = AnglesLookingAt(kBackViewPos, kBackViewLookAt);
    zr->startingLocalPos = flight.front();
    zr->startingLocalAngles = AnglesLookingAt(flight.front(), kHeadPoint);
    auto* animator = cam.AddComponent<Animator>(BuildCameraShakeAnimatorController());
    (void)animator;
    cam.AddComponent<CameraShake>();
    // Last, so it presents the pose the components above have set.
    auto* arm = cam.AddComponent<CameraSpringArm>();
    arm->blockingLayers =
        Layers::Bit(WorldLayers::kTerrain) | Layers::Bit(WorldLayers::kProps) | Layers::Bit(WorldLayers::kRoof);
    arm->groundLayers = Layers::Bit(WorldLayers::kTerrain);
}

}  // namespace wk
