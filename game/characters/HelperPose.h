// HelperPose: the helpers' procedural animation, posed every frame from their animator's
// state: a slow hover bob, wings fluttering, a gentle sway; in "BlowPetals" the figure
// leans in and a stream of petals blows from it. The helpers' animator (Controller) has
// an "Idle" loop and a one-shot "BlowPetals" that ends with the "BlowPetalsComplete"
// event, which the nymph's model relay turns into her flight.
#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Animator;
class AnimatorController;
class ParticleSystem;

class HelperPose : public Behaviour {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kBlowPetals = "BlowPetals";
    static constexpr float kBlowSeconds = 1.6f;
    // The shared animator of every helper.
    static std::shared_ptr<const AnimatorController> Controller();

    Ref<Animator> animator;
    Ref<GameObject> body;      // bobbed, swayed and leaned
    Ref<GameObject> leftWing;  // flapped about its vertical axis at the shoulder (may be empty)
    Ref<GameObject> rightWing;
    Ref<ParticleSystem> petals;  // emits only while blowing
    float bobHeight = 0.15f;     // metres
    float bobRate = 1.6f;        // cycles per second
    float swayDegrees = 4.0f;
    float flapDegrees = 35.0f;
    float flapRate = 7.0f;   // beats per second
    float blowLean = 18.0f;  // degrees forward at the height of the blow

protected:
    void Start() override;
    void Update() override;

private:
    float phase_ = 0.0f;
    bool blowing_ = false;
    float bodyBaseY_ = 0.0f;
};

}  // namespace wk
