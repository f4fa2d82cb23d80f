// FamilyBirth: tired, birth, howl, fade and the start-over.
#include "game/family/FamilyBirth.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "game/core/SessionPort.h"

namespace wk {

namespace {

// Runs a birth as a chain of timed steps on the mate. Init pins the body and schedules GiveBirth,
// which starts the howl, shows the cub and schedules both StopHowling and FadeIn; the fade ends in
// FadeComplete, which stores the cub and restarts the scene. The flags born_ and fading_ keep the
// public steps GiveBirth and FadeIn from running twice.
void Fire(Animator* a, const char* name) {
    if (a && a->HasParameter(name)) a->SetTrigger(name);
}

ZrPlayer* ThePlayer() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->Player() : nullptr;
}

}  // namespace

void FamilyBirth::Init(Animator* animator, Rigidbody* rigidbody) {
    modelAnimator = animator;
    if (rigidbody) {
        rigidbody->SetVelocity(Vec3{0.0f});
        rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    Fire(animator, "Tired");
    Invoke("GiveBirth", kTiredSeconds, [this] { GiveBirth(); });
}

void FamilyBirth::GiveBirth() {
    if (born_) return;
    born_ = true;
    SessionPort* gc = SessionPort::Current();
    if (gc) gc->ShowAchNotification(kBornText, kBornBlinks);
    if (ZrPlayer* p = ThePlayer()) {
        p->Howl(false);
        p->MakeFamilyMembersHowl();
    }
    if (FamilyController* family = FamilyController::Find()) family->ShowCub();
    // Both delays count from the birth, so the fade begins 10 s after Init, two seconds before the
    // howling is due to stop at 12 s.
    Invoke("StopHowling", kHowlSeconds, [this] { StopHowling(); });
    Invoke("FadeIn", kFadeAfterSeconds, [this] { FadeIn(); });
}

void FamilyBirth::FadeIn() {
    if (fading_) return;
    fading_ = true;
    SessionPort* gc = SessionPort::Current();
    // With no session to draw the fade, the ending runs at once.
    if (!gc) {
        FadeComplete();
        return;
    }
    // The callback may come after this component is gone, so it holds a Ref instead of a bare
    // pointer and then does nothing.
    Ref<FamilyBirth> self(this);
    gc->FadeThrough([self] {
        if (FamilyBirth* birth = self.get()) birth->FadeComplete();
    });
}

void FamilyBirth::FadeComplete() {
    // Must come before the restart: FamilyController::Start asks whether the cub is a family
    // friend when deciding to build it.
    FamilyController::CubBorned();
    // The game goes on after the start-over, now with the cub.
    if (SessionPort* gc = SessionPort::Current()) {
        gc->RestartInOpenWorld();
    } else {
        SceneManager::ReloadActiveScene();
    }
    Object::Destroy(this);
}

void FamilyBirth::StopHowling() {
    if (ZrPlayer* p = ThePlayer()) {
        p->StopHowling(false);
        p->StopFamilyMembersHowl();
    }
    if (FamilyMember* mate = GetComponent<FamilyMember>()) {
        mate->SetEnabled(true);
        mate->StopBirth();
    }
    Fire(modelAnimator.get(), "Idle");
}

}  // namespace wk
