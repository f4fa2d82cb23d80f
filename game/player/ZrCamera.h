// ZrCamera: the main camera's pose around the player after the opening flight. It eases
// into the back view, tells the player the opening is over (movement starts then), lets
// a drag (a finger, the mouse with either button) swing the camera around the animal and
// springs back when the drag ends, turns a moving animal toward where it looks (so the
// keys steer along the view), and
// switches between the back and the top view. The camera is a child of the player root,
// so every pose here is local to the animal.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/Constants.h"

namespace wk {

class ZrCamera : public Behaviour {
public:
    using CameraState = Constants::CameraState;

    Event<> onCameraRotationComplete;
    float speed = 0.3f;  // degrees per unit of horizontal drag
    bool changeZPos = false;
    bool isRotationInverted = false;
    Vec3 startingLocalPos{0.0f, 6.0f, -14.0f};
    Vec3 startingLocalAngles{18.0f, 0.0f, 0.0f};
    Vec3 targetPos{0.0f, 4.0f, -9.0f};  // back view, local to the player
    Vec3 targetRotation{14.0f, 0.0f, 0.0f};
    Vec3 topTargetPos{0.0f, 14.0f, -4.0f};
    Vec3 topTargetRotation{70.0f, 0.0f, 0.0f};
    Ref<GameObject> targetTransform;
    Vec3 posDiff{0.0f};
    Vec3 angleDiff{0.0f};
    bool shouldRevert = false;
    bool startingRotation = false;
    CameraState state = CameraState::kCameraStarting;
    CameraState targetState = CameraState::kCameraBack;
    Ref<GameObject> target;  // the player's child "AttackCheckCollider"
    // Touch screens drag with one finger; other platforms with mouse button 0.
    bool touchControls = false;
    // Drag area scale: pointer pixels to drag units.
    float dragScale = 1.0f;
    // Kept for templates; nothing uses them.
    Ref<GameObject> ragdoll;
    Vec3 rPosDiff{0.0f};
    bool isIndependent = false;
    bool shouldChangeZPos = false;
    Ref<Behaviour> mouseOrbit;

    // GameController calls it at its start.
    void RegisterForPlayerInitEvent();
    void OnPlayerInit(bool isOnlineGame);
    void SetUpDiffs();
    void DisableStartingRotation();
    void SetNormalValues(bool stopSplineMove);
    void SwitchCamera();
    void ResetCamera();
    void RotateCamera(float xVal, float yVal, bool touch);
    void RevertCamera();
    void ChangeCameraAngles();
    static float ClampAngle(float angle, float min, float max);

    // The horizontal drag of this frame (pointer delta x dragScale).
    float HorizontalDrag() const { return lastDrag_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void GetToRotate();
    void CheckForLiveRotation();
    void RevertIfWanted();
    bool JoystickInUse() const;
    bool StickHeldByPointer() const;
    void FollowViewWhileMoving();

    ScopedConnection initConnection_;
    float lastDrag_ = 0.0f;
    Vec2 lastMouse_{0.0f};
    bool mouseWasHeld_ = false;
};

}  // namespace wk
