// Wizard: the one greeting and leaving unseen.
#include "game/characters/Wizard.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/core/GuidanceCensus.h"
#include "game/player/ZrPlayer.h"

namespace wk {

void Wizard::Start() {
    if (Renderer* first = GetComponentInChildren<Renderer>(true)) {
        auto* relay = first->GetComponent<WizardRenderer>();
        if (!relay) relay = first->gameObject().AddComponent<WizardRenderer>();
        rendererConnection_ =
            relay->onBecameInvisibleAction.Subscribe([this](WizardRenderer* r) { OnRendererBecomeInvisible(r); });
    }
    myAnimator_ = GetComponentInChildren<Animator>(true);
}

void Wizard::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    // The animal's head collider is a child of its "Player" root.
    if (other && (other->CompareTag("Player") || other->GetComponentInParent<ZrPlayer>())) Meet();
}

void Wizard::Meet() {
    // Set on the first contact and never cleared here, so later collisions do not greet or count
    // him again. It is also what allows him to leave once out of view.
    if (hasMet) return;
    hasMet = true;
    GuidanceCensus::S().helpersMet.emplace_back("wizard");
    // An animator without the greeting trigger is left alone; the meeting still counts.
    if (Animator* animator = myAnimator_.get(); animator && animator->HasParameter(kGreetTrigger))
        animator->SetTrigger(kGreetTrigger);
    if (auto* sparkles = GetComponent<ParticleSystem>()) Object::Destroy(sparkles);
}

void Wizard::OnRendererBecomeInvisible(WizardRenderer* /*renderer*/) {
    // Before the meeting he may go in and out of view freely. Afterwards the first loss of sight
    // removes him, so the player does not see him disappear.
    if (!hasMet) return;
    DestroySelf();
}

void Wizard::DestroySelf() {
    // Disconnected first, so another loss of sight while he is being removed cannot call this
    // again.
    rendererConnection_.Disconnect();
    Object::Destroy(&gameObject());
}

}  // namespace wk
