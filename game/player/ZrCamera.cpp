// ZrCamera: the opening ease into the back view, the live drag around the animal with its
// spring-back, and the back/top view switch.
#include "game/player/ZrCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/player/CameraLookAt.h"
#include "game/player/CameraSpringArm.h"
#include "game/player/PoseMath.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

using CS = Constants::CameraState;

void ZrCamera::Start() { RegisterForPlayerInitEvent(); }

// Without a current session nothing is subscribed, and a later call can try again.
void ZrCamera::RegisterForPlayerInitEvent() {
    if (initConnection_.Connected()) return;  // the session controller and Start may both ask
    if (SessionPort* gc = SessionPort::Current())
        initConnection_ = gc->OnInitPlayer().Subscribe([this](bool online) { OnPlayerInit(online); });
}

// Serves one player start: the subscription is dropped first. Offline the opening ease then runs
// from LateUpdate; online a timer cuts it off after a quarter of a second and puts the camera
// straight into the back view.
void ZrCamera::OnPlayerInit(bool isOnlineGame) {
    initConnection_.Disconnect();
    SessionPort* gc = SessionPort::Current();
    if (ZrPlayer* player = gc ? gc->Player() : nullptr)
        if (Transform* t = posemath::FindDeep(player->transform(), "AttackCheckCollider")) target = &t->gameObject();
    SetUpDiffs();
    transform().SetLocalPosition(startingLocalPos);
    transform().SetLocalEulerAngles(startingLocalAngles);
    state = CS::kCameraStarting;
    startingRotation = true;
    if (isOnlineGame) {
        Invoke("DisableStartingRotation", 0.25f, [this] { DisableStartingRotation(); });
        return;
    }
    // The path flight owns the camera until it ends and enables this component again.
    if (auto* lookAt = GetComponent<CameraLookAt>(); lookAt && lookAt->enabled()) SetEnabled(false);
}

// Without a target the old differences stay. RevertIfWanted reads a posDiff of exactly zero as a
// reason not to spring back.
void ZrCamera::SetUpDiffs() {
    GameObject* t = target.get();
    if (!t) return;
    posDiff = transform().localPosition() - t->transform().localPosition();
    angleDiff = transform().localEulerAngles() - t->transform().localEulerAngles();
}

// The order matters: the pose is final and measured, and startingRotation is off, before listeners
// hear that the opening is over.
void ZrCamera::DisableStartingRotation() {
    SetNormalValues(false);
    SetUpDiffs();
    onCameraRotationComplete.Raise();
}

// Ends whatever drives the opening, then snaps to the back view. With stopSplineMove false a
// PathFollower on the camera is left alone.
void ZrCamera::SetNormalValues(bool stopSplineMove) {
    if (auto* lookAt = GetComponent<CameraLookAt>(); lookAt && lookAt->enabled()) {
        if (WaypointPath* path = lookAt->pathContainer.get()) path->gameObject().SetActive(false);
        lookAt->SetEnabled(false);
    }
    if (stopSplineMove)
        if (auto* mover = GetComponent<PathFollower>()) mover->Stop();
    transform().SetLocalRotation(math::Euler(targetRotation));
    transform().SetLocalPosition(targetPos);
    startingRotation = false;
    state = CS::kCameraBack;
}

// The ease can finish and set the back state within this call, in which case the drag check
// already runs in the same frame. During the opening itself neither branch below applies.
void ZrCamera::LateUpdate() {
    if (!target) return;
    if (startingRotation) GetToRotate();
    if (state == CS::kCameraBack || state == CS::kCameraTop)
        CheckForLiveRotation();
    else if (state == CS::kCameraRotating)
        ChangeCameraAngles();
}

// Each frame covers a share dt of the way left, about 1/60 at 60 frames per second, so the camera
// would never quite arrive. Within 0.1 units the opening is declared over and the rest is snapped.
void ZrCamera::GetToRotate() {
    const float dt = Time::deltaTime();
    const Vec3 p = posemath::SlerpVector(transform().localPosition(), targetPos, dt);
    transform().SetLocalPosition(p);
    const float remaining = math::Distance(p, targetPos);
    // Turning waits until the camera is within 25 units, which matters for a far start; the
    // default start is about 5.4 units away and turns at once.
    if (remaining <= 25.0f)
        transform().SetLocalRotation(posemath::Nlerp(transform().localRotation(), math::Euler(targetRotation), dt));
    if (remaining < 0.1f) DisableStartingRotation();
}

// True for steering by stick or by keys; StickHeldByPointer leaves the keys out.
bool ZrCamera::JoystickInUse() const {
    SessionPort* gc = SessionPort::Current();
    return gc && gc->UsingControls();
}

// A finger or the mouse on the on-screen stick: the pointer is busy steering.
bool ZrCamera::StickHeldByPointer() const {
    SessionPort* gc = SessionPort::Current();
    return gc && gc->UsingControls() && !gc->SteeringByKeys();
}

// Once the camera has been swung round, a walking or running animal turns toward the
// view at its own rate while the camera swings back round it by as much, so the view
// holds still and the animal runs where the player looks. Turning in place does not.
void ZrCamera::FollowViewWhileMoving() {
    if (!shouldRevert || startingRotation || state != CS::kCameraBack) return;
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* p = gc ? gc->Player() : nullptr;
    GameObject* centre = target.get();
    // A player is found only through a session, so gc needs no check of its own here.
    if (!p || !centre || !gc->CanInteract() || !p->isControllable || p->movingVec.y == 0.0f) return;
    if (p->state != Constants::PlayerState::kPlayerWalking && p->state != Constants::PlayerState::kPlayerRunning)
        return;
    // The camera is the player's child, so this direction is relative to the animal: straight
    // ahead gives 0 degrees, (1, 0, 1) gives 45. A view almost straight down has no usable heading
    // and is skipped.
    const Vec3 look = transform().localRotation() * math::kForward;
    if (math::SqrMagnitude(math::Flat(look)) < 1e-6f) return;
    const float off = std::atan2(look.x, look.z) * math::kRad2Deg;
    const float most = p->viewAlignRate * Time::deltaTime();
    // With a rate of 120 degrees per second and a frame of 1/60 second, most is 2: an offset of 45
    // turns the animal by 2 and leaves 43 for later frames.
    const float step = std::clamp(off, -most, most);
    if (std::abs(off) < 0.05f || most <= 0.0f) return;
    p->transform().RotateAround(p->transform().position(), math::kUp, step);
    // The animal's turn has just carried the camera along by step; this takes it back, so the view
    // keeps its heading in the world.
    transform().RotateAround(centre->transform().position(), math::kUp, -step);
    if (auto* arm = GetComponent<CameraSpringArm>()) arm->TurnFrame(step);
}

void ZrCamera::CheckForLiveRotation() {
    // Cleared first, so HorizontalDrag reports 0 in a frame without a drag.
    lastDrag_ = 0.0f;
    if (startingRotation) return;
    FollowViewWhileMoving();
    const bool joystick = JoystickInUse();
    if (touchControls) {
        if (!joystick && Input::touchCount() == 1) {
            const Touch t = Input::GetTouch(0);
            if (t.phase == TouchPhase::Moved) {
                lastDrag_ = t.deltaPosition.x * dragScale;
                RotateCamera(lastDrag_, t.deltaPosition.y * dragScale, true);
            }
            // A resting finger also returns here, so the view holds until the finger lifts and
            // only then springs back.
            return;
        }
        RevertIfWanted();
        return;
    }
    // The mouse orbits with either button held, also while the keys steer (only the mouse
    // on the stick itself keeps the camera still).
    const Vec2 mouse = Input::mousePosition();
    const bool held = Input::GetMouseButton(0) || Input::GetMouseButton(1);
    if (held && !StickHeldByPointer()) {
        // The first frame of a press counts as no drag, because lastMouse_ still holds the end of
        // the previous one. A press 600 pixels away from there would otherwise swing the camera by
        // 180 degrees at the default speed and scale.
        lastDrag_ = mouseWasHeld_ ? (mouse.x - lastMouse_.x) * dragScale : 0.0f;
        lastMouse_ = mouse;
        mouseWasHeld_ = true;
        RotateCamera(lastDrag_, 0.0f, false);
        return;
    }
    mouseWasHeld_ = false;
    RevertIfWanted();
}

// The spring-back waits while the player is steering, so a swung view lasts through the run.
void ZrCamera::RevertIfWanted() {
    if (posDiff != Vec3{0.0f} && !JoystickInUse() && shouldRevert) RevertCamera();
}

// Only the horizontal drag counts. Mouse and finger turn the camera opposite ways, and
// isRotationInverted flips both. At the default speed a drag of 100 units gives 30 degrees.
void ZrCamera::RotateCamera(float xVal, float /*yVal*/, bool touch) {
    SessionPort* gc = SessionPort::Current();
    if (!gc || !gc->CanInteract() || !gc->HasGameStarted()) return;
    GameObject* centreObj = (changeZPos && targetTransform) ? targetTransform.get() : target.get();
    if (!centreObj) return;
    Vec3 axis = touch ? -math::kUp : math::kUp;
    if (isRotationInverted) axis = -axis;
    transform().RotateAround(centreObj->transform().position(), axis, speed * xVal);
    shouldRevert = true;
}

void ZrCamera::RevertCamera() {
    const float dt = Time::deltaTime();
    const Vec3 p = math::Lerp(transform().localPosition(), targetPos, 3.0f * dt);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(math::Slerp(transform().localRotation(), math::Euler(targetRotation), 3.0f * dt));
    // Only the distance decides the end; the last 0.05 units are left as they are, without a snap.
    if (math::Distance(p, targetPos) < 0.05f) shouldRevert = false;
}

// Ignored during the opening or a running switch, so a second press cannot turn the camera round
// midway.
void ZrCamera::SwitchCamera() {
    if (state == CS::kCameraBack) {
        targetState = CS::kCameraTop;
        state = CS::kCameraRotating;
    } else if (state == CS::kCameraTop) {
        targetState = CS::kCameraBack;
        state = CS::kCameraRotating;
    }
}

// Closes in at twice the share per second of the opening ease: the default 11.2 units between the
// views take about 2.4 seconds to shrink to 0.1. Then the exact pose is set and the new state lets
// drags through again.
void ZrCamera::ChangeCameraAngles() {
    const bool top = targetState == CS::kCameraTop;
    const Vec3 goalPos = top ? topTargetPos : targetPos;
    const Quat goalRot = math::Euler(top ? topTargetRotation : targetRotation);
    const float dt = Time::deltaTime();
    const Vec3 p = math::Lerp(transform().localPosition(), goalPos, 2.0f * dt);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(posemath::Nlerp(transform().localRotation(), goalRot, 2.0f * dt));
    if (math::Distance(p, goalPos) < 0.1f) {
        state = targetState;
        transform().SetLocalPosition(goalPos);
        transform().SetLocalRotation(goalRot);
        SetUpDiffs();
    }
}

// Jumps to the back view from any state, dropping a switch in progress.
void ZrCamera::ResetCamera() {
    transform().SetLocalPosition(targetPos);
    transform().SetLocalRotation(math::Euler(targetRotation));
    SetUpDiffs();
    state = CS::kCameraBack;
}

// Takes off at most one full turn before clamping: 370 becomes 10 and -400 becomes -40, but 800
// becomes 440 and ends at max if that is lower. min must not exceed max.
float ZrCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void ZrCamera::OnDestroy() { onCameraRotationComplete.Clear(); }

}  // namespace wk
