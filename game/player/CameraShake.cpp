// CameraShake: fires the shake trigger on the camera's animator.
#include "game/player/CameraShake.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerAnimatorNames.h"

namespace wk {

void CameraShake::Start() {
    if (!animator) animator = GetComponent<Animator>();
}

void CameraShake::ShakeCamera() {
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.get()) a->SetTrigger(PlayerAnimatorNames::kCameraShakeTrigger);
}

}  // namespace wk
