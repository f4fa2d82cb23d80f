// CameraLookAt: the opening flight around the animal and the hand-over to ZrCamera.
#include "game/player/CameraLookAt.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/player/PoseMath.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

namespace {

// A half circle from in front of the animal round its side to behind it, rising a little,
// in the path container's space (the container faces sideways, see StartMove).
std::vector<Vec3> DefaultFlightPoints() {
    std::vector<Vec3> points;
    constexpr int kSteps = 12;
    constexpr float kRadius = 8.0f;
    // The inclusive bound gives 13 points for 12 steps, so both ends of the half circle are on the
    // path.
    for (int i = 0; i <= kSteps; ++i) {
        const float f = static_cast<float>(i) / kSteps;
        const float a = f * math::kPi;
        // Step 0 gives (8, 0.5, 0), step 6 about (0, 1.5, 8) and step 12 about (-8, 2.5, 0). The
        // container's yaw of roughly -93 degrees turns its +x to the animal's front, so these lie
        // ahead, at the side and behind.
        points.push_back(Vec3{kRadius * std::cos(a), 0.5f + 2.0f * f, kRadius * std::sin(a)});
    }
    return points;
}

}  // namespace

void CameraLookAt::Start() {
    if (!pathFollower) pathFollower = GetComponent<PathFollower>();
    if (!pathFollower) pathFollower = gameObject().AddComponent<PathFollower>();
    // A path set on this component wins over the follower's own. The built-in half circle is made
    // only when neither exists.
    if (!pathContainer) pathContainer = pathFollower->path.get();
    if (!pathContainer) {
        GameObject* container = engine().CreateObject("CameraFlightPath");
        pathContainer = container->AddComponent<WaypointPath>(DefaultFlightPoints());
        // Stays inactive until StartMove switches it on and hangs it under the player.
        container->SetActive(false);
    }
    pathFollower->path = pathContainer.get();
    pathEndConnection_ = pathFollower->onComplete.Subscribe([this] { RevertToNormalCamera(); });
    if (SessionPort* gc = SessionPort::Current())
        initConnection_ = gc->OnInitPlayer().Subscribe([this](bool online) { OnInitPlayer(online); });
}

void CameraLookAt::OnInitPlayer(bool isOnlineGame) {
    // One setup is enough: later raises of the event no longer reach this component, so they
    // cannot schedule a second flight.
    initConnection_.Disconnect();
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* player = gc ? gc->Player() : nullptr;
    if (player)
        if (Transform* head = posemath::FindDeep(player->transform(), "TargetHead")) target = &head->gameObject();
    // Online games skip the flight and get the normal camera at once. The head is looked up before
    // this, so LateUpdate has its target in both cases.
    if (isOnlineGame) {
        RevertToNormalCamera();
        return;
    }
    Invoke("StartMove", 1.5f, [this] { StartMove(); });
}

void CameraLookAt::StartMove() {
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* player = gc ? gc->Player() : nullptr;
    WaypointPath* path = pathContainer.get();
    PathFollower* mover = pathFollower.get();
    if (!player || !path || !mover) {
        // With no flight there is no path end to hand the camera over, so it is done here.
        RevertToNormalCamera();
        return;
    }
    Transform& container = path->transform();
    container.gameObject().SetActive(true);
    // As a child of the player's root the path moves and turns with the animal during the flight.
    // The local scale, position and angles are all set afterwards, so nothing from the container's
    // earlier placement remains.
    container.SetParent(&player->transform(), false);
    container.SetLocalScale(Vec3{1.0f});
    container.SetLocalPosition(ContainerLocalPosition());
    container.SetLocalEulerAngles(ContainerLocalAngles());
    mover->path = path;
    // Copied once per flight, so a SetSpeed made later changes only the next StartMove.
    mover->speed = speed;
    mover->StartMove();
}

Vec3 CameraLookAt::ContainerLocalPosition() { return Vec3{-0.06399586f, 2.068001f, 1.22649f}; }
Vec3 CameraLookAt::ContainerLocalAngles() { return Vec3{0.0f, -92.76189f, 0.0f}; }

std::vector<Vec3> CameraLookAt::PathPointsFromPlayerSpace(const std::vector<Vec3>& points) {
    const Quat toPlayer = math::Euler(ContainerLocalAngles());
    const Quat toContainer = glm::inverse(toPlayer);
    std::vector<Vec3> out;
    out.reserve(points.size());
    // Undoes the container's placement in reverse order: first the offset is subtracted, then the
    // yaw is turned back. A point equal to ContainerLocalPosition comes out as the origin. This
    // matches StartMove only while the container's local scale stays 1.
    for (const Vec3& p : points) out.push_back(toContainer * (p - ContainerLocalPosition()));
    return out;
}

void CameraLookAt::RevertToNormalCamera() {
    // Reached from the path's end, an online start and a flight that could not begin. An object
    // without a ZrCamera is left as it is.
    if (auto* zr = GetComponent<ZrCamera>()) zr->SetEnabled(true);
}

void CameraLookAt::LateUpdate() {
    // Sets rotation only, leaving the position to the path follower. Without a target the camera
    // keeps its current rotation.
    if (GameObject* t = target.get()) transform().LookAt(t->transform().position());
}

}  // namespace wk
