// FamilyBirth: the mate giving birth, added to the mate when the player brings it home.
// The mate lies down tired; 6 s later the cub is born with the whole family howling; 4 s
// after that the screen fades, the cub is stored as a family friend and the scene starts
// over with the cub following.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Animator;
class Rigidbody;

class FamilyBirth : public Behaviour {
public:
    static constexpr const char* kBornText = "A Baby is Born";
    static constexpr int kBornBlinks = 12;
    static constexpr float kTiredSeconds = 6.0f;
    static constexpr float kHowlSeconds = 6.0f;
    static constexpr float kFadeAfterSeconds = 4.0f;

    Ref<Animator> modelAnimator;

    void Init(Animator* animator, Rigidbody* rigidbody);
    void GiveBirth();
    void FadeIn();
    void StopHowling();

    bool born() const { return born_; }

private:
    void FadeComplete();
    bool born_ = false;
    bool fading_ = false;
};

}  // namespace wk
