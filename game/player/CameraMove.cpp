// CameraMove: the one-second tween to a fixed pose, then the follow camera takes over.
#include "game/player/CameraMove.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/player/SmoothFollow.h"

namespace wk {

void CameraMove::Start() {
    isAnimDone = false;
    Tween::LocalMove(transform(), targetPos, 1.0f).SetEase(Ease::Linear).OnComplete([this] { MovementComplete(); });
    Tween::LocalRotate(transform(), targetAngles, 1.0f).SetEase(Ease::Linear);
}

void CameraMove::MovementComplete() {
    isAnimDone = true;
    if (auto* follow = GetComponent<SmoothFollow>()) follow->SetEnabled(true);
}

}  // namespace wk
