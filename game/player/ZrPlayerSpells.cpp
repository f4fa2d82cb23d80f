// ZrPlayer: the entry points of death, drinking and the spells; each raises its event and
// PlayerActions does the work.
#include "game/player/ZrPlayer.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerAnimatorNames.h"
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
