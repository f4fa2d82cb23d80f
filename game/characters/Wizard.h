// Wizard: an old robed helper standing in the open world. The first time the player
// bumps into him he greets: he blows the same petals as a nymph and his sparkles go out
// (the particle system on his object is removed; he stays). He gives nothing. Once met,
// he leaves the world the first moment he is out of sight; never met, he stays for good.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Animator;
struct Collision;

// On the object of the wizard's first renderer: tells when it stops being seen.
class WizardRenderer : public Behaviour {
public:
    Event<WizardRenderer*> onBecameInvisibleAction;
    void OnBecameInvisible() override { onBecameInvisibleAction.Raise(this); }
};

class Wizard : public Behaviour {
public:
    static constexpr const char* kTag = "Wizard";
    static constexpr const char* kGreetTrigger = "BlowPetals";

    bool hasMet = false;

    void Meet();
    void OnRendererBecomeInvisible(WizardRenderer* renderer);
    void DestroySelf();

    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Start() override;

private:
    Ref<Animator> myAnimator_;
    ScopedConnection rendererConnection_;
};

}  // namespace wk
