// ZrPlayer: the entry points of death, drinking and the spells; each raises its event and
// PlayerActions does the work.
#include "game/player/ZrPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/player/CameraLookAt.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/PoseMath.h"
#include "game/player/RagdollSwitcher.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"
#include "game/world/LavaBurn.h"
#include "game/world/Water.h"
#include "game/player/ZrPlayerShared.h"

namespace wk {

namespace N = PlayerAnimatorNames;
using PS = Constants::PlayerState;
using namespace zrplayer;

// ---- Spell and vital entry points ----

void ZrPlayer::Die(int killingId) { onDeath.Raise(killingId); }
void ZrPlayer::StartDrink(bool playEatSound) { onStartDrink.Raise(playEatSound); }
void ZrPlayer::EndDrink() { onEndDrink.Raise(); }
void ZrPlayer::ApplyInvincibility() { onMagicInvincible.Raise(); }
void ZrPlayer::ThrowFireball() { onMagicFireball.Raise(); }
void ZrPlayer::ApplyThunderbolt() { onMagicLightening.Raise(); }
void ZrPlayer::ThrowIceBall() { onMagicFrostBall.Raise(); }
void ZrPlayer::ApplyHealth() { onMagicHealth.Raise(); }
void ZrPlayer::ApplyPoison() { onMagicPoison.Raise(); }
void ZrPlayer::ApplyPlasma() { onMagicPlasma.Raise(); }
void ZrPlayer::ApplySuper() { onMagicSuper.Raise(); }
void ZrPlayer::OnlineRespawn() { onOnlineRespawn.Raise(); }

}  // namespace wk
