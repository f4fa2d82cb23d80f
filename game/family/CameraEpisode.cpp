// CameraEpisode: hiding and giving back the HUD and the follow camera.
#include "game/family/CameraEpisode.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/player/CameraLookAt.h"
#include "game/player/ZrCamera.h"
#include "game/core/SessionPort.h"
#include "game/core/HudPort.h"

namespace wk {

// Trades the follow camera and HUD for a camera flight along a path and gives them back
// afterwards. Begin finds both camera components on the main camera and keeps them as Refs, which
// End tests again before use. The running flag makes a second Begin, or an End without a Begin, do
// nothing.
void CameraEpisode::Begin() {
    if (running_) return;
    running_ = true;
    SessionPort* gc = SessionPort::Current();
    Camera* cam = Camera::main();
    // Without a main camera both Refs stay empty, and the episode only hides the HUD and stops the
    // joystick.
    camera_ = cam ? cam->GetComponent<ZrCamera>() : nullptr;
    lookAt_ = cam ? cam->GetComponent<CameraLookAt>() : nullptr;

    if (HudPort* ui = gc ? gc->Hud() : nullptr) ui->DisableGameUI();
    if (ZrCamera* zr = camera_.get()) zr->SetEnabled(false);
    if (gc) gc->StopJoystickMovement();
    if (CameraLookAt* look = lookAt_.get()) {
        if (PathFollower* mover = look->pathFollower.get()) {
            if (WaypointPath* path = look->pathContainer.get()) path->gameObject().SetActive(true);
            mover->StartMove();
        }
        look->SetEnabled(true);
    }
}

void CameraEpisode::End() {
    if (!running_) return;
    running_ = false;
    // Looked up afresh instead of kept from Begin, so a HUD that has gone meanwhile is simply
    // skipped.
    if (HudPort* ui = SessionPort::CurrentHud()) ui->EnableGameUI();
    if (ZrCamera* zr = camera_.get()) {
        zr->startingRotation = true;
        zr->SetEnabled(true);
        zr->SetNormalValues(true);
    } else if (CameraLookAt* look = lookAt_.get()) {
        if (WaypointPath* path = look->pathContainer.get()) path->gameObject().SetActive(false);
        if (PathFollower* mover = look->pathFollower.get()) mover->Stop();
        look->SetEnabled(false);
    }
}

}  // namespace wk
