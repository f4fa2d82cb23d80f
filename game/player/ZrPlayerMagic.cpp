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
    // The whole body wears the invincibility look (the model is built of parts; each part
    // keeps its own material to come back to, and a second cast keeps the first ones).
    if (MeshRenderer* r = FirstRenderer(*this); r && invincibilityMat) {
        if (r->material() != invincibilityMat) normalMat = r->material();
        if (normalMats.empty())
            for (const Ref<MeshRenderer>& part : myRenderer) normalMats.push_back(part ? part->material() : nullptr);
        r->SetMaterial(invincibilityMat);
        for (const Ref<MeshRenderer>& part : myRenderer)
            if (MeshRenderer* m = part.get()) m->SetMaterial(invincibilityMat);
    }
    ShowShimmer(*this, true);
}

void ZrPlayer::TurnOffInvincibility() {
    isInvincible = false;
    CancelInvoke("TurnOffInvincibility");
    if (MeshRenderer* r = FirstRenderer(*this); r && normalMat && r->material() == invincibilityMat)
        r->SetMaterial(normalMat);
    for (std::size_t i = 0; i < normalMats.size() && i < myRenderer.size(); ++i)
        if (MeshRenderer* m = myRenderer[i].get(); m && normalMats[i] && m->material() == invincibilityMat)
            m->SetMaterial(normalMats[i]);
    normalMats.clear();
    ShowShimmer(*this, false);
}

}  // namespace wk
