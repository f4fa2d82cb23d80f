// ZrPlayer, spell effects on the animal: invincibility and its look.
#include "game/player/ZrPlayer.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/player/EffectsHandler.h"

namespace wk {

namespace {

MeshRenderer* FirstRenderer(const ZrPlayer& p) {
    for (const Ref<MeshRenderer>& r : p.myRenderer)
        if (MeshRenderer* m = r.get()) return m;
    return p.gameObject().GetComponentInChildren<MeshRenderer>();
}

void ShowShimmer(ZrPlayer& p, bool on) {
    if (auto* fx = p.gameObject().GetComponentInChildren<EffectsHandler>(true))
        if (GameObject* shimmer = fx->invincibleEffect.get()) {
            if (on)
                EffectsHandler::Restart(shimmer);
            else
                shimmer->SetActive(false);
        }
}

}  // namespace

void ZrPlayer::MakeInvincible(float seconds) {
    isInvincible = true;
    CancelInvoke("TurnOffInvincibility");
    Invoke("TurnOffInvincibility", seconds, [this] { TurnOffInvincibility(); });
    if (MeshRenderer* r = FirstRenderer(*this); r && invincibilityMat) {
        // A second cast keeps the body's own material to come back to.
        if (r->material() != invincibilityMat) normalMat = r->material();
        r->SetMaterial(invincibilityMat);
    }
    ShowShimmer(*this, true);
}

void ZrPlayer::TurnOffInvincibility() {
    isInvincible = false;
    CancelInvoke("TurnOffInvincibility");
    if (MeshRenderer* r = FirstRenderer(*this); r && normalMat && r->material() == invincibilityMat)
        r->SetMaterial(normalMat);
    ShowShimmer(*this, false);
}

}  // namespace wk
