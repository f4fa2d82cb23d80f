// HelperPose: hover, flutter and the petal blow.
#include "game/characters/HelperPose.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace wk {

std::shared_ptr<const AnimatorController> HelperPose::Controller() {
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>("Helper");
        c->AddTrigger(kBlowPetals);
        c->AddState(kIdle, 2.0f, true);
        // The event sits just before the end so it fires before the exit time leaves the state.
        c->AddState(kBlowPetals, kBlowSeconds, false).AddEvent(kBlowSeconds * 0.98f, "BlowPetalsComplete");
        c->AddAnyStateTransition(kBlowPetals).If(kBlowPetals);
        c->AddTransition(kBlowPetals, kIdle).ExitTime(1.0f).Duration(0.2f);
        return c;
    }();
    return shared;
}

void HelperPose::Start() {
    if (GameObject* b = body.get()) bodyBaseY_ = b->transform().localPosition().y;
    // Each helper bobs out of step with the others.
    phase_ = std::fmod(std::abs(transform().position().x * 0.37f + transform().position().z * 0.19f), 6.2831853f);
    if (ParticleSystem* p = petals.get()) p->Stop(true);
}

void HelperPose::Update() {
    const float dt = Time::deltaTime();
    phase_ += dt;
    Animator* a = animator.get();
    const bool blowing = a && a->IsInState(kBlowPetals);
    if (blowing != blowing_) {
        blowing_ = blowing;
        if (ParticleSystem* p = petals.get()) {
            if (blowing) {
                p->Play();
                p->Emit(24);  // the first puff
            } else {
                p->Stop(false);  // the petals already out drift on
            }
        }
    }
    // 0 → 1 → 0 over the blow: lean in, puff, straighten.
    const float blow = blowing ? std::sin(3.14159265f * std::fmin(a->normalizedTime(), 1.0f)) : 0.0f;
    if (GameObject* b = body.get()) {
        const float bob = bobHeight * std::sin(phase_ * bobRate * 6.2831853f);
        b->transform().SetLocalPosition({0.0f, bodyBaseY_ + bob, 0.0f});
        const float sway = swayDegrees * std::sin(phase_ * bobRate * 3.14159265f);
        b->transform().SetLocalEulerAngles({blowLean * blow, sway, sway * 0.5f});
    }
    // Wings beat faster while blowing, as if to push the petals along.
    const float beat = flapDegrees * std::sin(phase_ * flapRate * (1.0f + blow) * 6.2831853f);
    if (GameObject* w = leftWing.get()) w->transform().SetLocalEulerAngles({0.0f, 20.0f + beat, 0.0f});
    if (GameObject* w = rightWing.get()) w->transform().SetLocalEulerAngles({0.0f, -20.0f - beat, 0.0f});
}

}  // namespace wk
